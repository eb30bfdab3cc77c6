#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/Screenshot.h"

class TemporaryFolder;

// A top-level window as the compositor lists it (a view in its tree).
struct ViewInfo {
    pid_t pid = 0;
    std::string shell;  // "xdg_shell" for a Wayland client, "xwayland" for an X client
    std::string title;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool focused = false;
};

// A private headless Wayland compositor (sway on wlroots' headless backend, drawn in
// software) with one output, with or without XWayland. sway refuses to run as root, so a
// root test runs it as the unprivileged user "nobody", and lets its own user onto the X
// display.
class SwaySession {
public:
    enum class XDisplay { None, XWayland };
    SwaySession(XDisplay xDisplay, int width = 1024, int height = 768);
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Why the session cannot run here (no sway, no unprivileged user to run it as), or
    // empty when it came up.
    const std::string& Unavailable() const { return unavailable_; }

    // Starts a program as a client of this compositor and of its X display, if any, and
    // of no other display, with further changes to its environment.
    std::unique_ptr<ChildProcess> Launch(std::vector<std::string> argv,
                                         const std::filesystem::path& workingDirectory = {},
                                         const EnvironmentChanges& more = {}) const;

    std::vector<ViewInfo> Views() const;
    std::vector<ViewInfo> ViewsOf(pid_t pid) const;
    std::optional<Screenshot> Capture() const;

    // Rests a pointer at (x, y) of the output, clicking there when asked, until the returned
    // process is ended.
    std::unique_ptr<ChildProcess> PointAt(int x, int y, bool click = false) const;

private:
    std::vector<std::string> AsCompositorUser(std::vector<std::string> argv) const;
    EnvironmentChanges ClientEnvironment() const;

    int width_;
    int height_;
    std::string unavailable_;
    const std::filesystem::path& Runtime() const;

    std::unique_ptr<TemporaryFolder> runtime_;
    std::string waylandSocket_;
    std::string ipcSocket_;
    std::string xDisplay_;
    std::unique_ptr<ChildProcess> compositor_;
};
