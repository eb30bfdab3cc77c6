#pragma once

#include <string>

typedef struct _GdkDisplay GdkDisplay;
typedef struct _GdkWindow GdkWindow;

// The desktop's start-up notification: the busy pointer or spinning entry a launcher shows
// from the click that started the menu until the menu's window is there. X11 launchers hand
// the id over in DESKTOP_STARTUP_ID, Wayland ones in XDG_ACTIVATION_TOKEN.
class StartupNotification {
public:
    // Takes the ids out of the environment before the display is opened: the programs the
    // menu starts must neither see nor end a notification that is the menu's.
    static StartupNotification TakeFromEnvironment();

    // Gives the id to the display and to the menu's window, where the desktop matches it.
    void Attach(GdkDisplay* display, GdkWindow* window) const;
    // Ends the notification, once: the menu's first frame is on the screen.
    void Complete(GdkDisplay* display, GdkWindow* window);

private:
    std::string x11Id_;
    std::string waylandToken_;
    bool completed_ = false;
};
