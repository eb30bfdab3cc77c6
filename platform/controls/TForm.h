#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/AccessibilityListener.h"
#include "platform/controls/TWinControl.h"
#include "platform/system/TColor.h"

// The top-level window. It turns the window's raw mouse events into the events of the
// control under the pointer and its key presses into its own key event, keeps the pointer's
// cursor, the tooltip and the control with the keyboard focus, collects the parts that need
// repainting and tells an assistive tool's bridge what changed.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    // A window is named by its caption for assistive tools.
    void SetCaption(std::string caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TNotifyEvent OnShow;
    // Every key pressed while the window has the keyboard focus.
    TKeyEvent OnKeyDown;

    // The control with the keyboard focus; null when the window itself has it.
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* control);

    // Closing the main window ends the application.
    void Close();

    // The platform's first showing: the show event, then centring on the primary display.
    void ShowFirstTime();

    // Raw input of the native window, in window coordinates.
    void MouseMoveAt(int x, int y, TShiftState shift);
    void MouseDownAt(TMouseButton button, int x, int y, TShiftState shift);
    void MouseUpAt(TMouseButton button, int x, int y, TShiftState shift);
    void MouseLeft();
    void KeyDownAt(TKey key, TShiftState shift);
    // The desktop gave the window its keyboard focus, or took it away.
    void ActivatedAt(bool active);
    bool Active() const { return active_; }

    // Whether the screen-wide cursor says the program is busy and takes no input.
    bool Busy() const;
    // The screen-wide cursor changed.
    void ScreenCursorChanged();

    void SetAccessibilityListener(AccessibilityListener* listener) { accessibility_ = listener; }
    void AccessibilityChanged(TControl& control);

    // The cursor to show for the control under the pointer; the screen-wide cursor wins.
    void UpdateCursor();

    void InvalidateRect(const TRect& rect);
    void Paint(cairo_t* cr) const override;
    bool PaintsWholeBox() const override { return true; }

private:
    void PointAt(TControl* control);
    void ShowPendingHint();
    void HideHint();
    void StopHintTimer();

    std::string caption_;
    TColor color_ = clBtnFace;
    TControl* pointed_ = nullptr;   // the control under the pointer, if any takes input
    TControl* pressed_ = nullptr;   // where the left button went down
    bool pointerInside_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
    TCursor shownCursor_ = crDefault;
    bool cursorKnown_ = false;
    std::uint64_t hintTimer_ = 0;
    bool hintShown_ = false;
    TControl* activeControl_ = nullptr;
    bool busy_ = false;
    bool active_ = false;
    AccessibilityListener* accessibility_ = nullptr;
};

// Where the window goes at its first showing: centred on the display, truncated toward
// zero, never off its top-left edge.
int CenteredOffset(int displaySize, int windowSize);
