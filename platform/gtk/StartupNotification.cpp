#include "platform/gtk/StartupNotification.h"

#include <gdk/gdk.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

#include <cstdlib>

namespace {

std::string Take(const char* name)
{
    const char* value = std::getenv(name);
    std::string taken = value ? value : "";
    unsetenv(name);
    return taken;
}

bool IsWayland(GdkDisplay* display)
{
    return GDK_IS_WAYLAND_DISPLAY(display);
}

}  // namespace

StartupNotification StartupNotification::TakeFromEnvironment()
{
    StartupNotification notification;
    notification.x11Id_ = Take("DESKTOP_STARTUP_ID");
    notification.waylandToken_ = Take("XDG_ACTIVATION_TOKEN");
    return notification;
}

void StartupNotification::Attach(GdkDisplay* display, GdkWindow* window) const
{
    if (IsWayland(display)) {
        const std::string& token = waylandToken_.empty() ? x11Id_ : waylandToken_;
        if (!token.empty())
            gdk_wayland_display_set_startup_notification_id(display, token.c_str());
    } else if (GDK_IS_X11_DISPLAY(display) && !x11Id_.empty()) {
        gdk_x11_display_set_startup_notification_id(display, x11Id_.c_str());
        gdk_window_set_startup_id(window, x11Id_.c_str());
    }
}

void StartupNotification::Complete(GdkDisplay* display, GdkWindow* window)
{
    if (completed_)
        return;
    completed_ = true;
    if (IsWayland(display)) {
        // A Wayland notification ends when its token activates the window it was for.
        if (!waylandToken_.empty() || !x11Id_.empty())
            gdk_window_focus(window, GDK_CURRENT_TIME);
    } else {
        // The "remove" message for the id the display was given; none without one.
        gdk_notify_startup_complete();
    }
    gdk_display_flush(display);
}
