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

// One node of the tree an assistive tool sees: the application, its window or a control.
struct AtkNode {
    TControl* control = nullptr;  // null for the application; for the window, the form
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
    void TellProperties(AtkNode& node, int role, const std::string& name, const std::string& description);
    void TellStates(AtkNode& node);
    void TellFocus();
    void CancelPending();

    const AtkLibrary& atk_;
    const AtkBridgeLibrary* bridge_ = nullptr;
    TForm* form_;
    AccessibilityHost host_;
    bool busy_ = false;
    AtkNode application_;
    std::map<TControl*, std::unique_ptr<AtkNode>> nodes_;
    AtkNode* focused_ = nullptr;
    unsigned refreshSource_ = 0;
    unsigned clickSource_ = 0;
    TControl* pendingClick_ = nullptr;
};
