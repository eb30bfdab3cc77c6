#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/AccessibilityListener.h"

typedef struct _AtkObject AtkObject;
class TForm;
struct AtkLibrary;
struct AtkBridgeLibrary;

// What the layer asks of the window system underneath.
struct AccessibilityHost {
    // Where the window's top-left corner is on the screen.
    std::function<void(int& x, int& y)> windowOrigin;
    // Whether the window takes input now (not while a modal box is up).
    std::function<bool()> takesInput;
};

// A key pressed or released in one of the program's windows, as GDK reports it.
struct AccessibleKeyEvent {
    bool press = true;
    unsigned state = 0;  // the modifier mask
    unsigned keyval = 0;
    std::string text;    // what the key types, if anything
    unsigned short keycode = 0;
    std::uint32_t time = 0;
};

// One node of the tree an assistive tool sees: the application, its window or a control.
struct AtkNode {
    // Null for the application and for a box; for the window, the form.
    TControl* control = nullptr;
    AtkObject* object = nullptr;
    // What the tool was last told, so that only changes are told again.
    std::vector<AtkNode*> children;
    std::uint64_t states = 0;
    int role = -1;
    std::string name;
    std::string description;
};

// The window's control tree on the AT-SPI bus, through ATK and its bridge, the way GTK
// programs are shown to screen readers: the window is a frame, each control with a role an
// object of that role with its name, description, states and, where it takes clicks, a
// "click" action. Changes are collected while a handler runs and told once it is done.
class AtkAccessibility : public AccessibilityListener {
public:
    // Loads ATK and shows the window's tree to it; with `onBus`, also starts ATK's bridge,
    // which puts the tree on the accessibility bus. Null when a library is missing. There
    // is one at a time.
    static std::unique_ptr<AtkAccessibility> Start(TForm& form, AccessibilityHost host, bool onBus);
    ~AtkAccessibility() override;
    AtkAccessibility(const AtkAccessibility&) = delete;
    AtkAccessibility& operator=(const AtkAccessibility&) = delete;

    // The application's object, the root of the tree.
    AtkObject* Root() const { return application_.object; }

    // AccessibilityListener
    void ControlChanged(TControl& control) override;
    void FocusChanged(TControl* focused) override;
    void BusyChanged(bool busy) override;
    void ActiveChanged(bool active) override;
    void WindowDestroyed() override;
    // The bridge has begun to listen for the windows' events.
    void WindowEventsHooked();

    // Another window of the program, a box, comes up or goes away: it is shown as a child of
    // the application under the name given (its title), beside the menu's frame.
    void WindowShown(AtkObject* window, const std::string& name);
    void WindowHidden(AtkObject* window);
    // Tells the tools listening for keys, as GTK does for its windows, before the key is
    // handled; true when one of them took the key for itself.
    bool KeyEvent(const AccessibleKeyEvent& key);

    // What the objects ask, in their terms.
    AtkNode* ParentOf(const AtkNode& node);
    std::vector<int> StatesOf(const AtkNode& node) const;
    bool HasAction(const AtkNode& node) const;
    // The click is made once the tool's call has returned, as a click of the mouse would
    // come: a handler may open a modal box, which must not hold the tool's call.
    bool Click(const AtkNode& node);
    // The box in screen coordinates or, with `onScreen` false, in the window's.
    void Extents(const AtkNode& node, bool onScreen, int& x, int& y, int& width, int& height) const;

private:
    AtkAccessibility(const AtkLibrary& atk, TForm& form, AccessibilityHost host);

    AtkNode& NodeFor(TControl& control);
    void ScheduleRefresh();
    void Refresh();
    void TellChildren(AtkNode& parent, std::vector<AtkNode*> children);
    // The application's children: the menu's frame while it is there, and the boxes.
    std::vector<AtkNode*> Windows();
    AtkNode* Focused();
    void TellProperties(AtkNode& node);
    void TellStates(AtkNode& node);
    void TellFocus(AtkNode* focused);
    void CancelPending();

    const AtkLibrary& atk_;
    const AtkBridgeLibrary* bridge_ = nullptr;
    TForm* form_;
    AccessibilityHost host_;
    bool busy_ = false;
    bool activationTold_ = false;  // the window's activation reached a listening bridge
    AtkNode application_;
    std::map<TControl*, std::unique_ptr<AtkNode>> nodes_;
    std::vector<std::unique_ptr<AtkNode>> windows_;  // the boxes up, the newest last
    AtkNode* focused_ = nullptr;
    unsigned refreshSource_ = 0;
    unsigned clickSource_ = 0;
    TControl* pendingClick_ = nullptr;
};
