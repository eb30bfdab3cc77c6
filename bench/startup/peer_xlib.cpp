// The physical limit: one Xlib window, its background the peers' colour, a line of text
// drawn on each exposure, and nothing else between the program and the server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "bench/startup/PeerWindow.h"

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const int screen = DefaultScreen(display);
    const int x = (DisplayWidth(display, screen) - kPeerWidth) / 2;
    const int y = (DisplayHeight(display, screen) - kPeerHeight) / 2;
    // The server fills the background itself, so the probe pixel can appear before this program
    // has drawn anything.
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, kPeerWidth, kPeerHeight, 0,
                                              0, kPeerPixel);
    XSizeHints hints{};
    // Tells a window manager that the position is intended and should be kept.
    hints.flags = PPosition | USPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(display, window, &hints);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Makes a close request arrive as a ClientMessage with this atom in its first data item, which
    // ends the loop below and leads to exit code 0.
    XSetWMProtocols(display, window, &deleteWindow, 1);
    // Selected before the map, or the first Expose could be missed and the text would not be
    // drawn.
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, WhitePixel(display, screen));
    for (bool running = true; running;) {
        XEvent event;
        XNextEvent(display, &event);
        // The count tells how many Expose events still follow, so a group of them draws the text
        // once, at its last.
        if (event.type == Expose && event.xexpose.count == 0)
            XDrawString(display, window, gc, 8, 20, kPeerText, static_cast<int>(std::strlen(kPeerText)));
        running = !(event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow);
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
