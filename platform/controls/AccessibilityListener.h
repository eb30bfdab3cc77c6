#pragma once

class TControl;

// Whoever shows a window to assistive tools learns here what changed in its control tree.
// The calls come while a handler is still at work, so a listener collects them rather than
// answer each at once.
class AccessibilityListener {
public:
    virtual ~AccessibilityListener() = default;

    // A control's role, name, description, visibility or enabled state changed, or the
    // controls on it did.
    virtual void ControlChanged(TControl& control) = 0;
    // The control with the keyboard focus is another now (null: the window itself).
    virtual void FocusChanged(TControl* focused) = 0;
    // The window began or ended a time in which it takes no input (the screen-wide busy
    // cursor).
    virtual void BusyChanged(bool busy) = 0;
    // The window got or lost the keyboard focus of the desktop.
    virtual void ActiveChanged(bool active) = 0;
    // The window is going away; nothing of it may be touched after this.
    virtual void WindowDestroyed() = 0;
};
