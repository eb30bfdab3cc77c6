#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/WaitUntil.h"

// A top-level window as the X server sees it. With no window manager on the private server
// the position is the one the program asked for.
struct WindowInfo {
    Window id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool mapped = false;
    bool overrideRedirect = false;
    std::string title;         // _NET_WM_NAME, else WM_NAME
    std::string legacyTitle;   // WM_NAME
    std::string className;     // WM_CLASS, its first (instance) part
    bool dialog = false;       // _NET_WM_WINDOW_TYPE says dialog
};

// A private X server (Xvfb) with one screen, no window manager and no access control,
// and a connection of the test's own to look at it.
class XvfbSession {
public:
    explicit XvfbSession(int width = 1024, int height = 768);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Whether the server came up and the test is connected to it.
    bool Ok() const { return display_ != nullptr; }
    const std::string& DisplayName() const { return name_; }
    Display* Connection() const { return display_; }

    // The environment changes that put a program on this server and on no other display.
    std::vector<std::pair<std::string, std::optional<std::string>>> ClientEnvironment() const;
    // Starts a program on this server, with further changes to its environment.
    std::unique_ptr<ChildProcess> Launch(std::vector<std::string> argv,
                                         const std::filesystem::path& workingDirectory = {},
                                         const EnvironmentChanges& more = {}) const;

    std::vector<WindowInfo> TopLevelWindows() const;
    std::optional<WindowInfo> Describe(Window window) const;
    // Waits for a mapped top-level window that satisfies `match`.
    std::optional<WindowInfo> WaitForWindow(const std::function<bool(const WindowInfo&)>& match,
                                            std::chrono::milliseconds timeout = kPatience) const;
    // Waits so while `program` runs, and gives up as soon as it has ended: a program that
    // failed to start is reported with its own words (its standard error) at once.
    std::optional<WindowInfo> WaitForWindow(const std::function<bool(const WindowInfo&)>& match,
                                            ChildProcess& program,
                                            std::chrono::milliseconds timeout = kPatience) const;
    // Whether the window asks the window manager for no decorations at all.
    bool IsUndecorated(Window window) const;
    // What a window manager says: the windows it manages (in the order they came, and from
    // the bottom of the stack to the top; some managers list the stack only once it
    // changes), the one with the focus, a window's WM_TRANSIENT_FOR and its _NET_WM_STATE.
    bool WindowManagerRunning() const;
    std::vector<Window> ManagedWindows() const;
    std::vector<Window> ManagedStacking() const;
    // Where a managed window stands in the stack, 0 at the bottom.
    std::ptrdiff_t StackPosition(Window window) const;
    Window ActiveWindow() const;
    Window TransientFor(Window window) const;
    bool HasState(Window window, const char* state) const;
    // The close command of a taskbar entry or title bar: a WM_DELETE_WINDOW message.
    void RequestClose(Window window) const;

    // The picture of the pointer as it is now shown, reduced to a text that differs when
    // the picture does.
    std::string PointerPicture() const;

    Screenshot Capture(int left, int top, int width, int height) const;
    Screenshot Capture(const WindowInfo& window) const;

    // The window's _NET_WM_ICON: width, height, then ARGB pixels; empty without one.
    std::vector<unsigned long> WindowIcon(Window window) const;

    // Input as a user gives it, through xdotool; false when xdotool failed.
    bool MovePointer(int x, int y) const;
    bool HoverAt(const WindowInfo& window, int x, int y) const;
    bool ClickAt(const WindowInfo& window, int x, int y, int button = 1) const;
    // Gives the window the keyboard focus and types the key (an X key name, "Return").
    bool PressKey(const WindowInfo& window, const std::string& key) const;
    // Types the key into whatever window the window manager gave the focus.
    bool PressKey(const std::string& key) const;

private:
    bool RunXdotool(std::vector<std::string> arguments) const;
    std::string TextProperty(Window window, const char* property) const;
    std::vector<unsigned long> ListProperty(Window window, const char* property, Atom type) const;

    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    Display* display_ = nullptr;
};
