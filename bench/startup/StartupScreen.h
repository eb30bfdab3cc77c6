#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/startup/PeerWindow.h"
#include "tests/e2e/ProcessEnvironment.h"
#include "tests/e2e/XvfbSession.h"

class MeasuredProcess;

// A program whose start is measured, and the pixel of its window (in window coordinates)
// that tells that its first frame is on the screen.
struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::filesystem::path directory;
    int probeX = 300;
    int probeY = 300;
    std::uint32_t probeRgb = kPeerPixel;
    bool usesGdk = true;
};

double Median(std::vector<double> values);

// The menu's first frame as its preview tool renders the medium in `medium`: the same
// compositor draws both. Picks a pixel of the backdrop that the empty screen can't show
// (the server's root is black and white).
bool ProbeFromPreview(Program& menu, const std::filesystem::path& checkTool, const std::filesystem::path& medium);

// One private X server on which programs are started one after the other and timed to
// their first frame: from the moment before exec until the probe pixel of the program's
// window is on the screen, which needs the window mapped and painted.
class StartupScreen {
public:
    StartupScreen();
    ~StartupScreen();
    StartupScreen(const StartupScreen&) = delete;
    StartupScreen& operator=(const StartupScreen&) = delete;
    bool Ok() const { return session_.Ok() && mapWatch_; }

    struct StartFigures {
        double mapMs;  // until the server put the window on the screen; NaN if it was not seen
        double firstFrameMs;
        double peakMiB;
        std::chrono::steady_clock::time_point firstFrameAt;
    };

    // With DISCMENU_BENCH_ACCESSIBILITY=1 (inside a D-Bus session: dbus-run-session) the
    // programs go on the accessibility bus, as on a desktop; otherwise they stay off it.
    EnvironmentChanges ProgramEnvironment() const;

    // One start: the time to the map of the program's window (the server's MapNotify of a
    // top-level window that is not override-redirect), to the first frame and the peak memory (VmHWM just before the
    // window is asked to close), none when it failed. A fresh display: the root window
    // property GDK_VISUALS, in which GDK keeps the result of its OpenGL visual probe,
    // deleted before the run.
    std::optional<StartFigures> Start(const Program& program, bool freshDisplay);

    // CPU time per pointer event while the pointer sweeps across the menu's items at
    // 125 Hz, in microseconds: by the scheduler's clock and by utime + stime.
    std::optional<std::pair<double, double>> Hover(const Program& program, std::chrono::seconds duration);

private:
    std::uint32_t ProbePixel(const Program& program) const;
    void ForgetVisuals() const;
    void Close(MeasuredProcess& process) const;
    int SweepPointer(std::chrono::seconds duration) const;
    // Reads what the server said on the watching connection; true once it told of a map
    // of a top-level window.
    bool MapSeen();

    XvfbSession session_;
    // A connection of its own that hears of every window the root gets, so that the
    // events never mix with the replies the pixel probes wait for.
    Display* mapWatch_ = nullptr;
};
