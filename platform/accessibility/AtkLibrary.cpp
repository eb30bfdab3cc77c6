/*
 * Fills two tables of function pointers, one for ATK and one for its bridge, by looking symbols up
 * by name at run time. The two libraries load apart, so ATK can be had while the bridge is
 * missing. The static in each function keeps the first outcome, a null included, so later calls
 * neither load nor look up again.
 */
#include "platform/accessibility/AtkLibrary.h"

#include "platform/system/ModuleSymbols.h"

const AtkLibrary* LoadAtk()
{
    static const AtkLibrary* loaded = LoadResident<AtkLibrary>("libatk-1.0.so.0", [](GModule* module, AtkLibrary& atk) {
        // The chain stops at the first symbol that does not resolve, so success means the whole
        // table is set. A pointer added to the struct needs its line here.
        return Resolve(module, "atk_object_get_type", atk.object_get_type) &&
               Resolve(module, "atk_util_get_type", atk.util_get_type) &&
               Resolve(module, "atk_action_get_type", atk.action_get_type) &&
               Resolve(module, "atk_component_get_type", atk.component_get_type) &&
               Resolve(module, "atk_window_get_type", atk.window_get_type) &&
               Resolve(module, "atk_object_set_name", atk.object_set_name) &&
               Resolve(module, "atk_object_set_description", atk.object_set_description) &&
               Resolve(module, "atk_object_set_role", atk.object_set_role) &&
               Resolve(module, "atk_object_set_parent", atk.object_set_parent) &&
               Resolve(module, "atk_object_notify_state_change", atk.object_notify_state_change) &&
               Resolve(module, "atk_state_set_add_state", atk.state_set_add_state) &&
               Resolve(module, "atk_focus_tracker_notify", atk.focus_tracker_notify);
    });
    return loaded;
}

const AtkBridgeLibrary* LoadAtkBridge()
{
    static const AtkBridgeLibrary* loaded =
        LoadResident<AtkBridgeLibrary>("libatk-bridge-2.0.so.0", [](GModule* module, AtkBridgeLibrary& bridge) {
            return Resolve(module, "atk_bridge_adaptor_init", bridge.adaptor_init) &&
                   Resolve(module, "atk_bridge_adaptor_cleanup", bridge.adaptor_cleanup);
        });
    return loaded;
}
