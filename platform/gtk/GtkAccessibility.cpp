#include "platform/gtk/GtkBackend.h"

#include <gdk/gdk.h>

#include <cstring>

namespace {

// The switch GTK programs honour: NO_AT_BRIDGE=1 keeps them off the accessibility bus.
bool BridgeSwitchedOff()
{
    const char* value = g_getenv("NO_AT_BRIDGE");
    return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

void GtkBackend::ScheduleAccessibility()
{
    if (accessibilityTried_ || accessibilityIdle_)
        return;
    // The frame goes to the display before the libraries load and the bus is asked.
    gdk_display_flush(display_);
    accessibilityIdle_ = g_idle_add(
        [](gpointer data) {
            auto* backend = static_cast<GtkBackend*>(data);
            backend->accessibilityIdle_ = 0;
            backend->StartAccessibility();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkBackend::StartAccessibility()
{
    if (accessibilityTried_ || !form_)
        return;
    accessibilityTried_ = true;
    if (BridgeSwitchedOff())
        return;
    AccessibilityHost host;
    host.windowOrigin = [this](int& x, int& y) {
        x = y = 0;
        if (window_)
            gdk_window_get_origin(window_, &x, &y);
    };
    host.takesInput = [this] { return openBoxes_.empty(); };
    accessibility_ = AtkAccessibility::Start(*form_, std::move(host), true);
}
