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
    // The ids as a later start hands them to the open menu (Request), and back.
    std::string Request() const;
    static StartupNotification FromRequest(const std::string& request);

    // Gives the id to the display, whose windows the desktop matches it with.
    void Attach(GdkDisplay* display) const;
    // Ends the notification, once: the menu's first frame is on the screen.
    void Complete(GdkDisplay* display, GdkWindow* window);
    // Ends it for a later start, whose launch brings the open window to the front: the
    // keyboard focus goes with it where the desktop grants it.
    void Activate(GdkDisplay* display, GdkWindow* window);

private:
    std::string x11Id_;
    std::string waylandToken_;
    bool completed_ = false;
};
