/*
 * Registers GObject types derived from ATK's object class and answers ATK's questions through the
 * node and layer each object holds. NewAtkObject ties an object to its node; DetachAtkObject cuts
 * the tie, because a tool's reference can keep the object alive after its node. ServeAsRoot
 * replaces entries of ATK's utility class, through which the bridge finds the root and adds its
 * event and key listeners. Keys then reach those listeners through TellKeyEvent. The library and
 * root pointers are shared by the whole process, so one layer serves at a time.
 */
#include "platform/accessibility/AtkObjects.h"

#include <glib-object.h>

#include <map>
#include <utility>

#include "platform/accessibility/AtkAccessibility.h"
#include "platform/accessibility/AtkLibrary.h"

namespace {

// GObject allocates this whole struct for each object. The AtkObject has to stay the first member:
// the casts between AtkObject and Instance rely on both having the same address.
struct Instance {
    AtkObject parent;
    AtkAccessibility* layer;
    AtkNode* node;
};

const AtkLibrary* library = nullptr;
AtkAccessibility* root = nullptr;
// One pointer does for the three types, since each derives directly from ATK's object class.
AtkObjectClass* parentClass = nullptr;

// Null for a detached object, and also while g_object_new is still running, as GObject zero-fills
// the instance before the node is set. Callbacks go through here before they touch the layer.
Instance* InstanceOf(gpointer object)
{
    auto* instance = reinterpret_cast<Instance*>(object);
    return instance->node ? instance : nullptr;
}

gint ChildCount(AtkObject* object)
{
    const Instance* instance = InstanceOf(object);
    return instance ? static_cast<gint>(instance->node->children.size()) : 0;
}

AtkObject* ReferenceChild(AtkObject* object, gint index)
{
    const Instance* instance = InstanceOf(object);
    if (!instance || index < 0 || static_cast<std::size_t>(index) >= instance->node->children.size())
        return nullptr;
    // ATK's ref_child gives the caller a reference to release, hence the g_object_ref; get_parent
    // below lends its pointer without one.
    return static_cast<AtkObject*>(g_object_ref(instance->node->children[static_cast<std::size_t>(index)]->object));
}

AtkObject* Parent(AtkObject* object)
{
    Instance* instance = InstanceOf(object);
    AtkNode* parent = instance ? instance->layer->ParentOf(*instance->node) : nullptr;
    return parent ? parent->object : nullptr;
}

gint IndexInParent(AtkObject* object)
{
    Instance* instance = InstanceOf(object);
    AtkNode* parent = instance ? instance->layer->ParentOf(*instance->node) : nullptr;
    if (!parent)
        return -1;
    for (std::size_t index = 0; index < parent->children.size(); ++index) {
        if (parent->children[index] == instance->node)
            return static_cast<gint>(index);
    }
    // The parent's list holds the children last told to the tools, so a node can have a parent and
    // not be in it yet.
    return -1;
}

AtkStateSet* ReferenceStateSet(AtkObject* object)
{
    // The parent class makes the set, which the caller then owns; the node's states are added on
    // top. A detached object reports itself defunct, so a tool can drop it.
    AtkStateSet* set = parentClass->ref_state_set(object);
    const Instance* instance = InstanceOf(object);
    if (!instance) {
        library->state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    for (const int state : instance->layer->StatesOf(*instance->node))
        library->state_set_add_state(set, static_cast<AtkStateType>(state));
    return set;
}

void InitialiseClass(gpointer klass, gpointer)
{
    parentClass = static_cast<AtkObjectClass*>(g_type_class_peek_parent(klass));
    auto* objectClass = static_cast<AtkObjectClass*>(klass);
    objectClass->get_n_children = ChildCount;
    objectClass->ref_child = ReferenceChild;
    objectClass->get_parent = Parent;
    objectClass->get_index_in_parent = IndexInParent;
    objectClass->ref_state_set = ReferenceStateSet;
}

constexpr const char* kClick = "click";

gint ActionCount(AtkAction* action)
{
    const Instance* instance = InstanceOf(action);
    return instance && instance->layer->HasAction(*instance->node) ? 1 : 0;
}

const gchar* ActionName(AtkAction* action, gint index)
{
    // Asking ActionCount keeps name and count in step: a control that takes no click has no action
    // 0 to name.
    return index == 0 && ActionCount(action) == 1 ? kClick : nullptr;
}

gboolean DoAction(AtkAction* action, gint index)
{
    Instance* instance = InstanceOf(action);
    return instance && index == 0 && instance->layer->Click(*instance->node);
}

void InitialiseAction(gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = DoAction;
    action->get_n_actions = ActionCount;
    action->get_name = ActionName;
    action->get_localized_name = ActionName;
}

void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates)
{
    // The zeros stand for a detached object, so the four results are written either way.
    int left = 0, top = 0, boxWidth = 0, boxHeight = 0;
    if (const Instance* instance = InstanceOf(component))
        instance->layer->Extents(*instance->node, coordinates == ATK_XY_SCREEN, left, top, boxWidth, boxHeight);
    *x = left;
    *y = top;
    *width = boxWidth;
    *height = boxHeight;
}

void InitialiseComponent(gpointer iface, gpointer)
{
    static_cast<AtkComponentIface*>(iface)->get_extents = Extents;
}

// A window passes both tests below and gets the window, action and component interfaces; a control
// gets the last two, the application none. The window interface needs no initialiser, as only its
// signals are used.
GType RegisterType(const char* name, AtkKind kind)
{
    const GTypeInfo info{sizeof(AtkObjectClass), nullptr, nullptr, InitialiseClass, nullptr, nullptr,
                         sizeof(Instance), 0, nullptr, nullptr};
    const GType type = g_type_register_static(library->object_get_type(), name, &info, static_cast<GTypeFlags>(0));
    if (kind == AtkKind::Window) {
        const GInterfaceInfo window{nullptr, nullptr, nullptr};
        g_type_add_interface_static(type, library->window_get_type(), &window);
    }
    if (kind != AtkKind::Application) {
        const GInterfaceInfo action{InitialiseAction, nullptr, nullptr};
        g_type_add_interface_static(type, library->action_get_type(), &action);
        const GInterfaceInfo component{InitialiseComponent, nullptr, nullptr};
        g_type_add_interface_static(type, library->component_get_type(), &component);
    }
    return type;
}

AtkObject* Root()
{
    return root ? root->Root() : nullptr;
}

const gchar* ToolkitName()
{
    return g_get_prgname();
}

const gchar* ToolkitVersion()
{
    return "1";
}

// The key listeners: the bridge adds one, which passes each key to the screen reader and
// says whether the reader took it.
std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>>& KeyListeners()
{
    static std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> listeners;
    return listeners;
}

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data)
{
    static guint lastId = 0;
    if (!listener)
        return 0;
    // Ids start at 1, which leaves 0 to mean that nothing was added.
    KeyListeners()[++lastId] = {listener, data};
    return lastId;
}

void RemoveKeyListener(guint id)
{
    KeyListeners().erase(id);
}

// ATK's own way to hook events, which the bridge calls once it knows who listens on the bus.
guint (*hookEvent)(GSignalEmissionHook listener, const gchar* type) = nullptr;
bool windowEventsHooked = false;

guint HookEvent(GSignalEmissionHook listener, const gchar* type)
{
    const guint id = hookEvent ? hookEvent(listener, type) : 0;
    // The bridge names it "Atk:AtkWindow:activate"; the bus, "window:activate".
    const bool activation = type && (g_str_has_suffix(type, "AtkWindow:activate") || g_str_equal(type, "window:activate"));
    // Only a hook that ATK accepted counts. The flag is set before the layer is called and stays
    // set, so the layer hears of this once; one that becomes root later has to ask
    // WindowEventsHeard.
    if (id && activation && !windowEventsHooked) {
        windowEventsHooked = true;
        if (root)
            root->WindowEventsHooked();
    }
    return id;
}

}  // namespace

AtkObject* NewAtkObject(const AtkLibrary& atk, AtkAccessibility& layer, AtkNode& node, AtkKind kind)
{
    // Has to come before the statics: RegisterType reads the library pointer. The statics keep
    // registration to one time per process, since GObject refuses a type name it already has.
    library = &atk;
    static const GType applicationType = RegisterType("DiscmenuApplicationAccessible", AtkKind::Application);
    static const GType controlType = RegisterType("DiscmenuControlAccessible", AtkKind::Control);
    static const GType windowType = RegisterType("DiscmenuWindowAccessible", AtkKind::Window);
    const GType type = kind == AtkKind::Window ? windowType : kind == AtkKind::Control ? controlType : applicationType;
    auto* instance = static_cast<Instance*>(g_object_new(type, nullptr));
    instance->layer = &layer;
    instance->node = &node;
    return &instance->parent;
}

void DetachAtkObject(AtkObject* object)
{
    // The layer pointer is left as it was; with the node null, InstanceOf keeps the callbacks from
    // reaching it.
    reinterpret_cast<Instance*>(object)->node = nullptr;
}

void ServeAsRoot(const AtkLibrary& atk, AtkAccessibility* layer)
{
    library = &atk;
    root = layer;
    // The class stays referenced: the bridge asks it for the root for as long as it runs.
    static auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(atk.util_get_type()));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    // On a second call the entry already holds HookEvent. Saving that as the original would make
    // HookEvent call itself without end.
    if (util->add_global_event_listener != HookEvent) {
        hookEvent = util->add_global_event_listener;
        util->add_global_event_listener = HookEvent;
    }
    util->add_key_event_listener = AddKeyListener;
    util->remove_key_event_listener = RemoveKeyListener;
}

bool WindowEventsHeard()
{
    return windowEventsHooked;
}

bool TellKeyEvent(AtkKeyEventStruct* event)
{
    // A copy: a listener may add or remove listeners.
    const auto listeners = KeyListeners();
    bool taken = false;
    // The call stands left of the ||, so each listener hears the key even after another took it:
    // answers of 0, 1 and 0 come from three calls and give true.
    for (const auto& [id, listener] : listeners)
        taken = listener.first(event, listener.second) != 0 || taken;
    return taken;
}
