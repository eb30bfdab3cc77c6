#pragma once

#include <atk/atk.h>

// The ATK functions the accessibility layer calls, and ATK's bridge onto the AT-SPI bus.
// Both are loaded when the menu first shows itself to assistive tools, after its first
// frame, so that the start costs neither their loading nor their memory. The functions
// are called through these pointers only: ATK's own macros call it directly and are not
// used here.
struct AtkLibrary {
    GType (*object_get_type)();
    GType (*util_get_type)();
    GType (*action_get_type)();
    GType (*component_get_type)();
    GType (*window_get_type)();
    void (*object_set_name)(AtkObject* object, const gchar* name);
    void (*object_set_description)(AtkObject* object, const gchar* description);
    void (*object_set_role)(AtkObject* object, AtkRole role);
    void (*object_set_parent)(AtkObject* object, AtkObject* parent);
    void (*object_notify_state_change)(AtkObject* object, AtkState state, gboolean value);
    gboolean (*state_set_add_state)(AtkStateSet* set, AtkStateType type);
    void (*focus_tracker_notify)(AtkObject* object);
};

struct AtkBridgeLibrary {
    int (*adaptor_init)(int* argc, char*** argv);
    void (*adaptor_cleanup)();
};

// Loaded on the first call; null when the library is not installed or lacks a function.
const AtkLibrary* LoadAtk();
const AtkBridgeLibrary* LoadAtkBridge();
