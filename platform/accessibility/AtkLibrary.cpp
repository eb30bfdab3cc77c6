#include "platform/accessibility/AtkLibrary.h"

#include "platform/system/ModuleSymbols.h"

namespace {

// A library that stays loaded for the rest of the run once it has served; an incomplete
// one is not used at all.
template <typename Library, typename ResolveAll>
const Library* LoadOnce(const char* soname, ResolveAll resolveAll)
{
    GModule* module = g_module_open(soname, static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
    if (!module)
        return nullptr;
    static Library library;
    if (!resolveAll(module, library)) {
        g_module_close(module);
        return nullptr;
    }
    g_module_make_resident(module);
    return &library;
}

}  // namespace

const AtkLibrary* LoadAtk()
{
    static const AtkLibrary* loaded = LoadOnce<AtkLibrary>("libatk-1.0.so.0", [](GModule* module, AtkLibrary& atk) {
        return Resolve(module, "atk_object_get_type", atk.object_get_type) &&
               Resolve(module, "atk_util_get_type", atk.util_get_type) &&
               Resolve(module, "atk_action_get_type", atk.action_get_type) &&
               Resolve(module, "atk_component_get_type", atk.component_get_type) &&
               Resolve(module, "atk_object_set_name", atk.object_set_name) &&
               Resolve(module, "atk_object_set_description", atk.object_set_description) &&
               Resolve(module, "atk_object_set_role", atk.object_set_role) &&
               Resolve(module, "atk_object_notify_state_change", atk.object_notify_state_change) &&
               Resolve(module, "atk_state_set_add_state", atk.state_set_add_state) &&
               Resolve(module, "atk_focus_tracker_notify", atk.focus_tracker_notify);
    });
    return loaded;
}

const AtkBridgeLibrary* LoadAtkBridge()
{
    static const AtkBridgeLibrary* loaded =
        LoadOnce<AtkBridgeLibrary>("libatk-bridge-2.0.so.0", [](GModule* module, AtkBridgeLibrary& bridge) {
            return Resolve(module, "atk_bridge_adaptor_init", bridge.adaptor_init) &&
                   Resolve(module, "atk_bridge_adaptor_cleanup", bridge.adaptor_cleanup);
        });
    return loaded;
}
