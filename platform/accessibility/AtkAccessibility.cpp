/*
 * Presents the menu window to assistive tools as a tree of ATK objects: the application at the
 * root, the menu window and any box windows under it, and the accessible controls directly under
 * the menu window. Most changes in the form don't go out one by one; they schedule an idle
 * Refresh, which compares the current state with what each node was last told and reports the
 * differences. ParentOf, StatesOf, Extents and Click answer for a single node. The form may be
 * destroyed before the layer, after which form_ is null and the remaining nodes have no control.
 */
#include "platform/accessibility/AtkAccessibility.h"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "platform/accessibility/AccessibleTree.h"
#include "platform/accessibility/AtkLibrary.h"
#include "platform/accessibility/AtkObjects.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TForm.h"

namespace {

AtkRole RoleOf(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::Frame: return ATK_ROLE_FRAME;
    case TAccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case TAccessibleRole::Label: return ATK_ROLE_LABEL;
    case TAccessibleRole::None: break;
    }
    return ATK_ROLE_UNKNOWN;
}

// The states that change while the menu runs, and so are told when they do.
constexpr AtkStateType kToldStates[] = {ATK_STATE_VISIBLE,   ATK_STATE_SHOWING, ATK_STATE_ENABLED,
                                        ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE, ATK_STATE_FOCUSED,
                                        ATK_STATE_BUSY,      ATK_STATE_ACTIVE};

std::uint64_t Bit(int state)
{
    // Shifts a 64-bit one, as ATK has more than 32 states and a plain int would overflow; state 3
    // gives 8.
    return std::uint64_t{1} << state;
}

}  // namespace

// Returns null when ATK can't be loaded, or when the bus is wanted and the bridge library can't
// be. A bridge that loads but fails to start is no failure: the layer runs with bridge_ unset.
std::unique_ptr<AtkAccessibility> AtkAccessibility::Start(TForm& form, AccessibilityHost host, bool onBus)
{
    const AtkLibrary* atk = LoadAtk();
    const AtkBridgeLibrary* bridge = onBus ? LoadAtkBridge() : nullptr;
    if (!atk || (onBus && !bridge))
        return nullptr;
    if (!host.windowOrigin)
        host.windowOrigin = [](int& x, int& y) { x = y = 0; };
    if (!host.takesInput)
        host.takesInput = [] { return true; };
    std::unique_ptr<AtkAccessibility> layer(new AtkAccessibility(*atk, form, std::move(host)));
    // The root must be ours before the bridge asks for it.
    ServeAsRoot(*atk, layer.get());
    // Without an accessibility bus the bridge says so and the menu goes on without it.
    if (bridge && bridge->adaptor_init(nullptr, nullptr) == 0)
        layer->bridge_ = bridge;
    layer->Refresh();
    if (WindowEventsHeard())
        layer->WindowEventsHooked();
    return layer;
}

AtkAccessibility::AtkAccessibility(const AtkLibrary& atk, TForm& form, AccessibilityHost host)
    : atk_(atk), form_(&form), host_(std::move(host))
{
    application_.object = NewAtkObject(atk_, *this, application_, AtkKind::Application);
    atk_.object_set_role(application_.object, ATK_ROLE_APPLICATION);
    atk_.object_set_name(application_.object, g_get_prgname() ? g_get_prgname() : "");
    busy_ = form.Busy();
    form.SetAccessibilityListener(this);
}

AtkAccessibility::~AtkAccessibility()
{
    // The pending idle callbacks hold a bare pointer to this layer, so they must go first.
    CancelPending();
    if (form_)
        form_->SetAccessibilityListener(nullptr);
    if (bridge_)
        bridge_->adaptor_cleanup();
    ServeAsRoot(atk_, nullptr);
    for (auto& [control, node] : nodes_) {
        // A GObject outlives this unref if someone else still holds a reference, so it is detached
        // from its node before.
        DetachAtkObject(node->object);
        g_object_unref(node->object);
    }
    for (auto& window : windows_)
        g_object_unref(window->object);
    DetachAtkObject(application_.object);
    g_object_unref(application_.object);
}

AtkNode& AtkAccessibility::NodeFor(TControl& control)
{
    // Nodes are made on first use and stay in the map for the layer's lifetime, each in its own
    // allocation, so the pointers in children lists and focused_ remain valid as the map grows.
    auto& node = nodes_[&control];
    if (!node) {
        node = std::make_unique<AtkNode>();
        node->control = &control;
        node->object = NewAtkObject(atk_, *this, *node, &control == form_ ? AtkKind::Window : AtkKind::Control);
    }
    return *node;
}

void AtkAccessibility::ControlChanged(TControl&)
{
    ScheduleRefresh();
}

void AtkAccessibility::FocusChanged(TControl*)
{
    ScheduleRefresh();
}

void AtkAccessibility::BusyChanged(bool busy)
{
    busy_ = busy;
    ScheduleRefresh();
}

// A screen reader follows the window the desktop makes active, and reads the focus there.
void AtkAccessibility::ActiveChanged(bool active)
{
    // Goes out at once instead of with the next refresh; activationTold_ records whether it was
    // heard, so that WindowEventsHooked doesn't announce it twice.
    if (form_)
        g_signal_emit_by_name(NodeFor(*form_).object, active ? "activate" : "deactivate");
    activationTold_ = active && WindowEventsHeard();
    ScheduleRefresh();
}

// The window may have had the desktop's focus since before the bridge was there, or before
// it listened for windows, which it begins once it has asked the bus who listens: a screen
// reader learns of the focus then, as of a window just activated.
void AtkAccessibility::WindowEventsHooked()
{
    if (form_ && form_->Active() && !activationTold_)
        ActiveChanged(true);
}

// Keeps the nodes, since tools may still hold their objects, but cuts them from the controls and
// reports them as defunct. With form_ null, Windows() leaves the menu window out, and TellChildren
// reports its removal from the application.
void AtkAccessibility::WindowDestroyed()
{
    CancelPending();
    form_ = nullptr;
    focused_ = nullptr;
    for (auto& [control, node] : nodes_) {
        node->control = nullptr;
        node->children.clear();
        DetachAtkObject(node->object);
        atk_.object_notify_state_change(node->object, ATK_STATE_DEFUNCT, TRUE);
    }
    TellChildren(application_, Windows());
}

void AtkAccessibility::ScheduleRefresh()
{
    // One waiting refresh covers any number of changes, as it reads the state only when it runs.
    if (refreshSource_ || !form_)
        return;
    refreshSource_ = g_idle_add(
        [](gpointer data) {
            auto* layer = static_cast<AtkAccessibility*>(data);
            // Cleared before Refresh, so that a change made during it can schedule another, and
            // CancelPending doesn't remove a source that is already ending.
            layer->refreshSource_ = 0;
            layer->Refresh();
            return G_SOURCE_REMOVE;
        },
        this);
}

void AtkAccessibility::CancelPending()
{
    for (unsigned* source : {&refreshSource_, &clickSource_}) {
        if (*source)
            g_source_remove(*source);
        *source = 0;
    }
    pendingClick_ = nullptr;
}

void AtkAccessibility::Refresh()
{
    if (!form_)
        return;
    AtkNode& frame = NodeFor(*form_);
    TellChildren(application_, Windows());
    std::vector<AtkNode*> children;
    for (TControl* control : AccessibleChildren(*form_))
        children.push_back(&NodeFor(*control));
    TellChildren(frame, children);
    // The control that gets the focus is told first, under its new name, and the others
    // after the focus has moved: a screen reader speaks what happens to the focused object,
    // and a page change renames the item that had the focus before it moves on.
    AtkNode* focused = Focused();
    if (focused)
        TellProperties(*focused);
    TellFocus(focused);
    // Goes over all nodes, not just the current children, so a control that was hidden is still
    // reported as no longer visible.
    for (auto& [control, node] : nodes_) {
        TellProperties(*node);
        TellStates(*node);
    }
}

AtkNode* AtkAccessibility::Focused()
{
    // As in a GTK window, the focused control has the focus only while its window has the
    // desktop's.
    TControl* active = form_->ActiveControl();
    if (!active || !active->Showing() || !form_->Active())
        return nullptr;
    auto found = nodes_.find(active);
    return found != nodes_.end() ? found->second.get() : nullptr;
}

// Removals are reported from the back, so that one removal doesn't shift the indexes still to be
// reported. From A, B, C to B, D it reports C removed at 2, A removed at 0, then D added at 1. A
// mere change of order is stored without a signal.
void AtkAccessibility::TellChildren(AtkNode& parent, std::vector<AtkNode*> children)
{
    if (children == parent.children)
        return;
    std::vector<AtkNode*> previous = std::move(parent.children);
    // Stored before the signals, so the node already holds the new list when a listener runs.
    parent.children = std::move(children);
    for (std::size_t index = previous.size(); index-- > 0;) {
        if (std::find(parent.children.begin(), parent.children.end(), previous[index]) == parent.children.end())
            g_signal_emit_by_name(parent.object, "children-changed::remove", static_cast<guint>(index),
                                  previous[index]->object);
    }
    for (std::size_t index = 0; index < parent.children.size(); ++index) {
        if (std::find(previous.begin(), previous.end(), parent.children[index]) == previous.end())
            g_signal_emit_by_name(parent.object, "children-changed::add", static_cast<guint>(index),
                                  parent.children[index]->object);
    }
}

void AtkAccessibility::TellProperties(AtkNode& node)
{
    const int role = RoleOf(node.control->AccessibleRole());
    const std::string& name = node.control->AccessibleName();
    const std::string& description = node.control->AccessibleDescription();
    if (role != node.role) {
        node.role = role;
        atk_.object_set_role(node.object, static_cast<AtkRole>(role));
    }
    if (name != node.name) {
        node.name = name;
        atk_.object_set_name(node.object, name.c_str());
    }
    if (description != node.description) {
        node.description = description;
        atk_.object_set_description(node.object, description.c_str());
    }
}

void AtkAccessibility::TellStates(AtkNode& node)
{
    std::uint64_t states = 0;
    for (const int state : StatesOf(node))
        states |= Bit(state);
    // The exclusive or leaves the bits that differ: going from visible and showing to visible
    // alone leaves just showing, which is told as false.
    const std::uint64_t changed = states ^ node.states;
    node.states = states;
    for (const AtkStateType state : kToldStates) {
        // The focus is told on its own, after everything else it depends on.
        if (state != ATK_STATE_FOCUSED && (changed & Bit(state)))
            atk_.object_notify_state_change(node.object, state, (states & Bit(state)) != 0);
    }
}

void AtkAccessibility::TellFocus(AtkNode* focused)
{
    if (focused == focused_)
        return;
    if (focused_)
        atk_.object_notify_state_change(focused_->object, ATK_STATE_FOCUSED, FALSE);
    // Moved between the two notifications, so StatesOf already names the new control when its gain
    // is told.
    focused_ = focused;
    if (focused)
        atk_.object_notify_state_change(focused->object, ATK_STATE_FOCUSED, TRUE);
    // With nothing focused, the menu window itself is named, so form_ must not be null here;
    // Refresh checks that.
    atk_.focus_tracker_notify(focused ? focused->object : NodeFor(*form_).object);
}

AtkNode* AtkAccessibility::ParentOf(const AtkNode& node)
{
    if (&node == &application_)
        return nullptr;
    if (!form_ || node.control == form_)
        return &application_;
    return &NodeFor(*form_);
}

std::vector<int> AtkAccessibility::StatesOf(const AtkNode& node) const
{
    std::vector<int> states;
    const TControl* control = node.control;
    if (!control || !form_)
        return states;
    if (control->Visible())
        states.push_back(ATK_STATE_VISIBLE);
    if (control->Showing())
        states.push_back(ATK_STATE_SHOWING);
    if (control->TakesInput() && host_.takesInput()) {
        states.push_back(ATK_STATE_ENABLED);
        states.push_back(ATK_STATE_SENSITIVE);
    }
    if (control->TabStop())
        states.push_back(ATK_STATE_FOCUSABLE);
    // Compares with the focus as last told, so that the answer agrees with the notifications.
    if (&node == focused_)
        states.push_back(ATK_STATE_FOCUSED);
    if (control == form_ && busy_)
        states.push_back(ATK_STATE_BUSY);
    if (control == form_ && form_->Active())
        states.push_back(ATK_STATE_ACTIVE);
    return states;
}

void AtkAccessibility::WindowShown(AtkObject* window, const std::string& name)
{
    auto node = std::make_unique<AtkNode>();
    // Takes a reference of its own, which WindowHidden or the destructor drops.
    node->object = static_cast<AtkObject*>(g_object_ref(window));
    atk_.object_set_parent(window, application_.object);
    atk_.object_set_name(window, name.c_str());
    windows_.push_back(std::move(node));
    TellChildren(application_, Windows());
    // The menu takes no input while the box is up.
    ScheduleRefresh();
}

void AtkAccessibility::WindowHidden(AtkObject* window)
{
    auto found = std::find_if(windows_.begin(), windows_.end(), [&](const auto& node) { return node->object == window; });
    if (found == windows_.end())
        return;
    // The node is kept until TellChildren returns: the application's old list still points to it
    // and the removal signal carries its object.
    std::unique_ptr<AtkNode> node = std::move(*found);
    windows_.erase(found);
    TellChildren(application_, Windows());
    g_object_unref(node->object);
    ScheduleRefresh();
}

std::vector<AtkNode*> AtkAccessibility::Windows()
{
    std::vector<AtkNode*> windows;
    if (form_)
        windows.push_back(&NodeFor(*form_));
    for (auto& window : windows_)
        windows.push_back(window.get());
    return windows;
}

bool AtkAccessibility::KeyEvent(const AccessibleKeyEvent& key)
{
    AtkKeyEventStruct event{};
    event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.state;
    event.keyval = key.keyval;
    event.length = static_cast<gint>(key.text.size());
    event.string = const_cast<gchar*>(key.text.c_str());
    event.keycode = key.keycode;
    event.timestamp = key.time;
    return TellKeyEvent(&event);
}

bool AtkAccessibility::HasAction(const AtkNode& node) const
{
    return node.control && node.control != form_ && node.control->OnClick;
}

// True means that the click is queued, not that it has run. The handler runs from an idle
// callback, so the caller gets its answer first even if the handler opens a box or closes the
// menu. A second click is refused while one waits.
bool AtkAccessibility::Click(const AtkNode& node)
{
    if (!HasAction(node) || !node.control->TakesInput() || !host_.takesInput() || clickSource_)
        return false;
    pendingClick_ = node.control;
    clickSource_ = g_idle_add(
        [](gpointer data) {
            auto* layer = static_cast<AtkAccessibility*>(data);
            layer->clickSource_ = 0;
            TControl* control = std::exchange(layer->pendingClick_, nullptr);
            // Asked again: the pause or a box may have begun meanwhile.
            if (control && control->TakesInput() && layer->host_.takesInput() && control->Application())
                control->Application()->Deliver([&] { control->OnClick(control); });
            return G_SOURCE_REMOVE;
        },
        this);
    return true;
}

// Leaves the outputs untouched when the control or the form is gone, so the caller has to set them
// beforehand. Positions are relative to the window; with onScreen, a control at 40, 60 in a window
// at 282, 173 gives 322, 233.
void AtkAccessibility::Extents(const AtkNode& node, bool onScreen, int& x, int& y, int& width, int& height) const
{
    if (!node.control || !form_)
        return;
    const TRect box = node.control == form_ ? TRect{0, 0, form_->Width(), form_->Height()} : node.control->AccessibleRect();
    x = box.left;
    y = box.top;
    width = box.Width();
    height = box.Height();
    if (onScreen) {
        int originX = 0;
        int originY = 0;
        host_.windowOrigin(originX, originY);
        x += originX;
        y += originY;
    }
}
