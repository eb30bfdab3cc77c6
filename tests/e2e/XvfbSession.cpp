/*
 * Runs an Xvfb server as a child process and gives a test two ways to reach the programs on it:
 * direct Xlib queries over its own connection, and input sent by separate xdotool processes. The
 * constructor learns the display name from the server and then connects; unless Ok() holds
 * afterwards, the query methods have no connection to use. Launched programs and xdotool get that
 * display name through their environment. Window descriptions are snapshots, so the waiting
 * methods fetch the window list afresh on each try. Most property readers share ListProperty,
 * which turns a missing property into an empty list.
 */
#include "tests/e2e/XvfbSession.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// Windows of the program under test come and go while the test looks at them; an X error
// about a window that has just gone must not end the test process.
int IgnoreXError(Display*, XErrorEvent*)
{
    // Xlib ignores this value. The failed request still shows in the result of the call that made
    // it, which is how Describe notices a vanished window.
    return 0;
}

// The display number Xvfb writes to -displayfd once it accepts connections.
std::optional<std::string> ReadDisplayNumber(int descriptor, std::chrono::milliseconds timeout)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The number may arrive in pieces, so it counts as complete only at its newline: "9" and then
    // "9\n" give "99".
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd ready{descriptor, POLLIN, 0};
        // A poll that times out or is interrupted goes back to the loop head, where the deadline
        // decides whether to go on.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        // Zero bytes mean that no process holds the write end any more, so no number can follow.
        if (got <= 0)
            return std::nullopt;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

XvfbSession::XvfbSession(int width, int height)
{
    int pipe[2];
    // Both ends are close-on-exec, so that programs started later do not inherit them by accident;
    // the server's end is handed over explicitly below.
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return;
    ChildOptions options;
    // With -displayfd the server picks a free display number itself, so sessions can run side by
    // side. The depth of 24 is what Capture relies on when it reads pixels, and -noreset keeps the
    // server from resetting when its last client leaves.
    options.argv = {"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                    std::to_string(width) + "x" + std::to_string(height) + "x24", "-ac", "-nolisten", "tcp",
                    "-noreset"};
    options.inheritedDescriptor = pipe[1];
    server_ = std::make_unique<ChildProcess>(options);
    // The parent must drop its copy of the write end before reading. Otherwise a server that dies
    // early would never cause an end of file, and the read would last the full kPatience.
    close(pipe[1]);
    const std::optional<std::string> number = ReadDisplayNumber(pipe[0], kPatience);
    close(pipe[0]);
    if (!server_->Started() || !number || number->empty())
        return;
    name_ = ":" + *number;
    // The handler applies to the whole process, not just to this connection.
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(name_.c_str());
}

XvfbSession::~XvfbSession()
{
    // The destructor's body runs before the members are destroyed, so the connection is closed
    // before server_ goes.
    if (display_)
        XCloseDisplay(display_);
}

std::vector<std::pair<std::string, std::optional<std::string>>> XvfbSession::ClientEnvironment() const
{
    // DISCMENU_LEAK_SUPPRESSIONS must be a macro for a string literal, because it is joined to the
    // literal before it at compile time.
    return {
        {"DISPLAY", name_},
        // Without these the program could open a window on the desktop the tests run in.
        {"WAYLAND_DISPLAY", std::nullopt},
        {"GDK_BACKEND", std::nullopt},
        // The private server has no accessibility bus; GTK would complain about it on
        // standard error, which some tests read.
        {"NO_AT_BRIDGE", "1"},
        // A sanitised build checks the programs for leaks at exit; the toolkit's own
        // one-time allocations are listed in the file and do not count.
        {"LSAN_OPTIONS", "print_suppressions=0:fast_unwind_on_malloc=0:suppressions=" DISCMENU_LEAK_SUPPRESSIONS},
    };
}

std::unique_ptr<ChildProcess> XvfbSession::Launch(std::vector<std::string> argv,
                                                 const std::filesystem::path& workingDirectory,
                                                 const EnvironmentChanges& more) const
{
    ChildOptions options;
    options.argv = std::move(argv);
    options.workingDirectory = workingDirectory;
    options.environment = ClientEnvironment();
    // The caller's changes go behind the session's own, so a name present in both is listed twice,
    // the caller's entry last.
    options.environment.insert(options.environment.end(), more.begin(), more.end());
    return std::make_unique<ChildProcess>(options);
}

std::string XvfbSession::TextProperty(Window window, const char* property) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display_, property, False);
    // Stays empty when the property is missing or is not made of 8-bit items. The length asked for
    // counts 32-bit units, so 4096 allows 16384 bytes and longer text is cut. The bytes are taken
    // as they are, whatever encoding the type names.
    std::string text;
    if (XGetWindowProperty(display_, window, name, 0, 4096, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

std::optional<WindowInfo> XvfbSession::Describe(Window window) const
{
    XWindowAttributes attributes;
    // Fails when the window has gone since its id was obtained; callers then get nothing rather
    // than a half-filled description.
    if (!XGetWindowAttributes(display_, window, &attributes))
        return std::nullopt;
    WindowInfo info;
    info.id = window;
    // Where a window manager has framed the window, its own position is within the frame.
    Window child = None;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &info.x, &info.y, &child);
    info.width = attributes.width;
    info.height = attributes.height;
    // IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
    // frame counts as not mapped.
    info.mapped = attributes.map_state == IsViewable;
    info.overrideRedirect = attributes.override_redirect;
    info.legacyTitle = TextProperty(window, "WM_NAME");
    info.title = TextProperty(window, "_NET_WM_NAME");
    if (info.title.empty())
        info.title = info.legacyTitle;
    XClassHint hint{};
    if (XGetClassHint(display_, window, &hint)) {
        info.className = hint.res_name ? hint.res_name : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom windowType = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogType = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    if (XGetWindowProperty(display_, window, windowType, 0, 16, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 32) {
        // Format 32 means an array of C longs in memory, even where a long has 64 bits, so it can
        // be read as Atoms. The property may list several types in order of preference; a dialog
        // entry at any place counts.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long index = 0; index < count; ++index)
            info.dialog = info.dialog || atoms[index] == dialogType;
    }
    if (data)
        XFree(data);
    return info;
}

std::vector<WindowInfo> XvfbSession::TopLevelWindows() const
{
    std::vector<WindowInfo> windows;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Yields the direct children of the root, bottom of the stack first. Under a window manager
    // that frames windows, these are the frames and not the programs' own windows.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return windows;
    for (unsigned int index = 0; index < count; ++index) {
        // A window that disappears between the query and its description is left out.
        if (std::optional<WindowInfo> info = Describe(children[index]))
            windows.push_back(*info);
    }
    if (children)
        XFree(children);
    return windows;
}

std::optional<WindowInfo> XvfbSession::WaitForWindow(const std::function<bool(const WindowInfo&)>& match,
                                                     std::chrono::milliseconds timeout) const
{
    std::optional<WindowInfo> found;
    WaitUntil(
        [&] {
            for (const WindowInfo& window : TopLevelWindows()) {
                // The mapped test comes first, so `match` never sees an unmapped window. It may be
                // called many times, and where several windows satisfy it the lowest in the stack
                // wins.
                if (window.mapped && match(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

std::optional<WindowInfo> XvfbSession::WaitForWindow(const std::function<bool(const WindowInfo&)>& match,
                                                     ChildProcess& program, std::chrono::milliseconds timeout) const
{
    std::optional<WindowInfo> found;
    WaitUntil(
        [&] {
            // One look without waiting, so that the outer wait can check the program between
            // looks. This needs WaitUntil to test its condition at least once even with a zero
            // timeout.
            found = WaitForWindow(match, std::chrono::milliseconds(0));
            // True here means "stop waiting", not "found": when the program has ended, `found`
            // stays empty and the caller gets nothing.
            return found || !program.Running();
        },
        timeout);
    return found;
}

bool XvfbSession::IsUndecorated(Window window) const
{
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; flag 2 says the
    // decorations field counts.
    constexpr unsigned long kDecorationsCount = 2;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
    bool undecorated = false;
    if (XGetWindowProperty(display_, window, hints, 0, 5, False, AnyPropertyType, &type, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 32 && count >= 3) {
        // Having at least three items makes fields[2] readable. Fields 2, 0, 0 give true; 2, 0, 1
        // ask for decorations and give false; 0, 0, 0 also give false, because the flag is not
        // set.
        const auto* fields = reinterpret_cast<const unsigned long*>(data);
        undecorated = (fields[0] & kDecorationsCount) != 0 && fields[2] == 0;
    }
    if (data)
        XFree(data);
    return undecorated;
}

std::vector<unsigned long> XvfbSession::WindowIcon(Window window) const
{
    // On a 64-bit system an opaque black pixel, 0xFF000000, arrives as 0xFFFFFFFFFF000000; the
    // mask below restores it.
    std::vector<unsigned long> icon = ListProperty(window, "_NET_WM_ICON", XA_CARDINAL);
    // Xlib hands 32-bit items over in longs, widening them with their sign.
    for (unsigned long& item : icon)
        item &= 0xFFFFFFFFul;
    return icon;
}

std::vector<unsigned long> XvfbSession::ListProperty(Window window, const char* property, Atom type) const
{
    // Empty for a property that is missing, of another type or without items, and after an X
    // error; callers cannot tell these apart. At most 1 << 20 items are read.
    std::vector<unsigned long> values;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1 << 20, False, type, &actual,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool XvfbSession::WindowManagerRunning() const
{
    // Tests just that the property is there; the window it names is not looked up.
    return !ListProperty(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

std::vector<Window> XvfbSession::ManagedWindows() const
{
    const auto values = ListProperty(DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW);
    return {values.begin(), values.end()};
}

std::vector<Window> XvfbSession::ManagedStacking() const
{
    const auto values = ListProperty(DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return {values.begin(), values.end()};
}

std::ptrdiff_t XvfbSession::StackPosition(Window window) const
{
    const std::vector<Window> stacking = ManagedStacking();
    // A window that is not listed gets the length of the list: with three managed windows the
    // positions are 0 to 2, and an unknown one yields 3. Check membership first where that
    // matters.
    return std::find(stacking.begin(), stacking.end(), window) - stacking.begin();
}

Window XvfbSession::ActiveWindow() const
{
    const auto values = ListProperty(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // A manager may also store 0 when no window is active, which is the same value as None.
    return values.empty() ? None : values.front();
}

Window XvfbSession::TransientFor(Window window) const
{
    Window parent = None;
    return XGetTransientForHint(display_, window, &parent) ? parent : None;
}

bool XvfbSession::HasState(Window window, const char* state) const
{
    const Atom wanted = XInternAtom(display_, state, False);
    for (const unsigned long atom : ListProperty(window, "_NET_WM_STATE", XA_ATOM)) {
        if (atom == wanted)
            return true;
    }
    return false;
}

void XvfbSession::RequestClose(Window window) const
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &message);
    // Makes sure the server has processed the message before returning; the program may not have
    // reacted yet.
    XSync(display_, False);
}

std::string XvfbSession::PointerPicture() const
{
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (!image)
        return {};
    // Size and hot spot go into the text as they are, so pictures that differ there differ
    // whatever the hash says.
    std::string picture = std::to_string(image->width) + "x" + std::to_string(image->height) + "@" +
                          std::to_string(image->xhot) + "," + std::to_string(image->yhot) + ":";
    std::uint64_t hash = 1469598103934665603ULL;
    // Multiplying after each XOR makes the result depend on the order of the pixels as well as
    // their values. The pixels come in longs, of which the low 32 bits count; overflow wraps, as
    // it is defined to for unsigned numbers.
    for (size_t index = 0; index < size_t{image->width} * image->height; ++index)
        hash = (hash ^ static_cast<std::uint32_t>(image->pixels[index])) * 1099511628211ULL;
    XFree(image);
    return picture + std::to_string(hash);
}

Screenshot XvfbSession::Capture(int left, int top, int width, int height) const
{
    // If the server refuses the request, as it does for a rectangle reaching beyond the screen,
    // all pixels keep 0xFFFFFFFF. A captured pixel cannot have that value, since it is masked to
    // 24 bits.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFFFF);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The server's screen is 24-bit TrueColor: the pixel value is 0xRRGGBB.
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
    }
    return Screenshot(left, top, width, height, std::move(pixels));
}

Screenshot XvfbSession::Capture(const WindowInfo& window) const
{
    // Uses the position stored in the description, so a window that has moved since needs a new
    // one. The picture is taken from the root and includes whatever covers the window.
    return Capture(window.x, window.y, window.width, window.height);
}

bool XvfbSession::RunXdotool(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    // The temporary process object lives until the comparison is done, so xdotool is waited for
    // before it is destroyed.
    return Launch(std::move(arguments))->WaitForExit(kPatience) == 0;
}

bool XvfbSession::MovePointer(int x, int y) const
{
    return RunXdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool XvfbSession::HoverAt(const WindowInfo& window, int x, int y) const
{
    // Coordinates count from the window's top-left corner: 10, 5 in a window at 100, 50 moves the
    // pointer to 110, 55.
    return MovePointer(window.x + x, window.y + y);
}

bool XvfbSession::ClickAt(const WindowInfo& window, int x, int y, int button) const
{
    // Move and click share one xdotool run, which carries them out in this order.
    return RunXdotool({"mousemove", std::to_string(window.x + x), std::to_string(window.y + y), "click",
                       std::to_string(button)});
}

bool XvfbSession::PressKey(const WindowInfo& window, const std::string& key) const
{
    // Without a window manager nobody hands out the focus, so the test does.
    XSetInputFocus(display_, window.id, RevertToPointerRoot, CurrentTime);
    // The focus request travels on the test's connection and the key on xdotool's. Without waiting
    // here, the key could reach the server first and go to another window.
    XSync(display_, False);
    return RunXdotool({"key", key});
}

bool XvfbSession::PressKey(const std::string& key) const
{
    return RunXdotool({"key", key});
}
