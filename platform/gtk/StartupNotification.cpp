#include "platform/gtk/StartupNotification.h"

#include <gdk/gdk.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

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

std::string StartupNotification::Request() const
{
    // Neither id may hold a line break: the launchers' ids are printable words.
    return "DESKTOP_STARTUP_ID=" + x11Id_ + "\nXDG_ACTIVATION_TOKEN=" + waylandToken_;
}

StartupNotification StartupNotification::FromRequest(const std::string& request)
{
    StartupNotification notification;
    std::size_t start = 0;
    while (start <= request.size()) {
        const std::size_t end = std::min(request.find('\n', start), request.size());
        const std::string line = request.substr(start, end - start);
        for (auto [prefix, id] : {std::pair{"DESKTOP_STARTUP_ID=", &notification.x11Id_},
                                  std::pair{"XDG_ACTIVATION_TOKEN=", &notification.waylandToken_}}) {
            if (line.rfind(prefix, 0) == 0)
                *id = line.substr(std::strlen(prefix));
        }
        start = end + 1;
    }
    return notification;
}

void StartupNotification::Attach(GdkDisplay* display) const
{
    if (IsWayland(display)) {
        const std::string& token = waylandToken_.empty() ? x11Id_ : waylandToken_;
        if (!token.empty())
            gdk_wayland_display_set_startup_notification_id(display, token.c_str());
    } else if (GDK_IS_X11_DISPLAY(display) && !x11Id_.empty()) {
        // The id goes on the leader of the program's windows, where window managers look
        // for it on each window of the group. Not on the window itself: GDK takes an id set
        // there as the notification's end and sends the "remove" message at once, long
        // before the window is on the screen.
        gdk_x11_display_set_startup_notification_id(display, x11Id_.c_str());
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

void StartupNotification::Activate(GdkDisplay* display, GdkWindow* window)
{
    Attach(display);
    gdk_window_show(window);
    gdk_window_raise(window);
    if (IsWayland(display)) {
        // The launch's token, where it brought one, goes with the request for the focus.
        completed_ = true;
        gdk_window_focus(window, GDK_CURRENT_TIME);
        gdk_display_flush(display);
        return;
    }
    // A window manager that prevents focus stealing takes a request stamped with the
    // server's own time as the user's.
    gdk_window_focus(window, gdk_x11_get_server_time(window));
    Complete(display, window);
}
