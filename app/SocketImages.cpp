// Pictures go to the X server through the connection, not through shared memory.
//
// cairo copies every picture it puts on a window of an X server that offers the MIT-SHM
// extension into a shared memory pool first: for the menu's backdrop a second copy of the
// window's size (about 1 MB for 600 x 400) that stays for the life of the program, and the
// pool's set-up costs the first frame several round trips to the server. A picture sent
// in the request itself reaches a local server as fast, and a remote one never had the
// extension anyway. cairo asks libXext whether the server offers it; the program answers
// first, for every library in the process.
#include <X11/Xlib.h>

extern "C" Bool XShmQueryExtension(Display*)
{
    return False;
}
