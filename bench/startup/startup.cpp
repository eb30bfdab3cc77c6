// Start-up and hover figures of the menu beside its peers, side by side on one private X
// server, runs interleaved:
//
//   bench_startup [ROUNDS] [HOVER_ROUNDS]
//   DISCMENU_BENCH_ACCESSIBILITY=1 dbus-run-session -- bench_startup ...   (on the AT-SPI bus)
//
// With DISCMENU_BENCH_COMPARE set to another discmenu program, that one runs in every round
// too, on the same sample disc.
//
// First frame: from the moment before exec until a pixel of the program's first frame is
// on the screen, which needs the window mapped and painted. Peak memory: VmHWM just before
// the window is asked to close. A fresh display: the root window property GDK_VISUALS, in
// which GDK keeps the result of its OpenGL visual probe, deleted before each run. Hover: the
// pointer driven through XTest across the menu's items at 125 Hz; the program's CPU time
// per pointer event. Only the ratios mean something across machines.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "bench/startup/MeasuredProcess.h"
#include "bench/startup/PeerWindow.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/PngFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kWindowLeft = (kScreenWidth - kPeerWidth) / 2;
constexpr int kWindowTop = (kScreenHeight - kPeerHeight) / 2;

struct Program {
    const char* name;
    std::vector<std::string> argv;
    fs::path directory;
    int probeX = 300;  // in window coordinates
    int probeY = 300;
    std::uint32_t probeRgb = kPeerPixel;
    bool usesGdk = true;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The menu's first frame as its preview tool renders it: the same compositor draws both.
// Picks a pixel of the backdrop that the empty screen can't show (the server's root is
// black and white).
bool ProbeFromPreview(Program& menu)
{
    const TemporaryFolder folder("bench-startup");
    const fs::path preview = folder.At("preview.png");
    const std::string command = std::string("'") + DISCMENU_CHECK_BINARY + "' --render='" + preview.string() + "' '" +
                                DISCMENU_SAMPLE_DISC + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> pixels = ReadPng(preview, width, height);
    for (const auto& [x, y] : {std::pair{300, 40}, {300, 120}, {40, 40}, {560, 360}}) {
        if (x >= width || y >= height)
            continue;
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
        if (pixel != 0 && pixel != 0xFFFFFF) {
            menu.probeX = x;
            menu.probeY = y;
            menu.probeRgb = pixel;
            return true;
        }
    }
    return false;
}

class Bench {
public:
    Bench() : session_(kScreenWidth, kScreenHeight) {}
    bool Ok() const { return session_.Ok(); }

    struct StartFigures {
        double firstFrameMs;
        double peakMiB;
    };

    // With DISCMENU_BENCH_ACCESSIBILITY=1 (inside a D-Bus session: dbus-run-session) the
    // programs go on the accessibility bus, as on a desktop; otherwise they stay off it.
    EnvironmentChanges ProgramEnvironment() const
    {
        EnvironmentChanges changes = session_.ClientEnvironment();
        const char* accessibility = std::getenv("DISCMENU_BENCH_ACCESSIBILITY");
        if (accessibility && std::string(accessibility) == "1")
            changes.push_back({"NO_AT_BRIDGE", std::nullopt});
        return changes;
    }

    // One start: the time to the first frame and the peak memory, none when it failed.
    std::optional<StartFigures> Start(const Program& program, bool freshDisplay)
    {
        if (freshDisplay)
            ForgetVisuals();
        if (!WaitFor([&] { return ProbePixel(program) != program.probeRgb; }, 5s)) {
            std::fprintf(stderr, "%s: the screen still shows the previous run\n", program.name);
            return std::nullopt;
        }
        MeasuredProcess process(program.argv, program.directory, ProgramEnvironment());
        if (!process.Started())
            return std::nullopt;
        const bool painted = WaitFor([&] { return ProbePixel(program) == program.probeRgb || !process.Running(); }, 10s,
                                     100us) &&
                             process.Running();
        const double firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - process.StartedAt()).count();
        if (!painted) {
            std::fprintf(stderr, "%s: no first frame (pixel %06X at %d,%d)\n", program.name, ProbePixel(program),
                         program.probeX, program.probeY);
            return std::nullopt;
        }
        // Whatever the program does right after its first frame belongs to its start.
        std::this_thread::sleep_for(150ms);
        const std::optional<long> peak = process.PeakResidentKiB();
        Close(process);
        if (!peak)
            return std::nullopt;
        return StartFigures{firstFrameMs, *peak / 1024.0};
    }

    // CPU time per pointer event while the pointer sweeps across the menu's items, in
    // microseconds: by the scheduler's clock and by utime + stime.
    std::optional<std::pair<double, double>> Hover(const Program& program, std::chrono::seconds duration)
    {
        MeasuredProcess process(program.argv, program.directory, ProgramEnvironment());
        if (!WaitFor([&] { return ProbePixel(program) == program.probeRgb || !process.Running(); }, 10s) ||
            !process.Running())
            return std::nullopt;
        Display* display = session_.Connection();
        XTestFakeMotionEvent(display, -1, kWindowLeft + 20, kWindowTop + 20, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(300ms);
        const auto nanosecondsBefore = process.CpuNanoseconds();
        const auto ticksBefore = process.CpuTicks();
        const int events = SweepPointer(duration);
        // The last events are still being handled.
        std::this_thread::sleep_for(200ms);
        const auto nanosecondsAfter = process.CpuNanoseconds();
        const auto ticksAfter = process.CpuTicks();
        Close(process);
        if (!nanosecondsBefore || !nanosecondsAfter || !ticksBefore || !ticksAfter)
            return std::nullopt;
        const double microsecondsPerTick = 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
        return std::pair{static_cast<double>(*nanosecondsAfter - *nanosecondsBefore) / 1e3 / events,
                         static_cast<double>(*ticksAfter - *ticksBefore) * microsecondsPerTick / events};
    }

private:
    template <typename Condition>
    static bool WaitFor(Condition&& done, std::chrono::microseconds timeout,
                        std::chrono::microseconds interval = std::chrono::microseconds(1000))
    {
        const auto deadline = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(interval);
        }
        return true;
    }

    std::uint32_t ProbePixel(const Program& program) const
    {
        Display* display = session_.Connection();
        XImage* image = XGetImage(display, DefaultRootWindow(display), kWindowLeft + program.probeX,
                                  kWindowTop + program.probeY, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xFFFFFFFF;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return pixel;
    }

    // What `xprop -root -remove GDK_VISUALS` does.
    void ForgetVisuals() const
    {
        Display* display = session_.Connection();
        XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "GDK_VISUALS", False));
        XSync(display, False);
    }

    // Asks every window on the screen to close, as a taskbar does, and waits for the end.
    void Close(MeasuredProcess& process) const
    {
        for (const WindowInfo& window : session_.TopLevelWindows()) {
            if (window.mapped && !window.overrideRedirect)
                session_.RequestClose(window.id);
        }
        if (process.WaitForExit(10s) != 0)
            std::fprintf(stderr, "process %d did not end with 0 after a close request\n", process.Pid());
    }

    // Drives the pointer at 125 Hz along a loop through the menu's five items: the captions
    // of group one, then the buttons of group two, and back over the backdrop. The count
    // of events sent.
    int SweepPointer(std::chrono::seconds duration) const
    {
        static const std::pair<int, int> kWaypoints[] = {{120, 250}, {250, 258}, {120, 285}, {250, 292}, {120, 320},
                                                         {250, 326}, {500, 300}, {500, 345}, {560, 380}, {300, 200}};
        constexpr int kStep = 6;
        std::vector<std::pair<int, int>> path;
        for (std::size_t index = 0; index < std::size(kWaypoints); ++index) {
            const auto [fromX, fromY] = kWaypoints[index];
            const auto [toX, toY] = kWaypoints[(index + 1) % std::size(kWaypoints)];
            const int steps = std::max(1, static_cast<int>(std::hypot(toX - fromX, toY - fromY)) / kStep);
            for (int step = 0; step < steps; ++step)
                path.emplace_back(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        }
        Display* display = session_.Connection();
        constexpr auto kPeriod = 8ms;
        const int events = static_cast<int>(duration / kPeriod);
        auto next = Clock::now();
        for (int event = 0; event < events; ++event) {
            const auto [x, y] = path[static_cast<std::size_t>(event) % path.size()];
            XTestFakeMotionEvent(display, -1, kWindowLeft + x, kWindowTop + y, CurrentTime);
            XFlush(display);
            next += kPeriod;
            std::this_thread::sleep_until(next);
        }
        return events;
    }

    XvfbSession session_;
};

struct Row {
    std::vector<double> firstFrameMs;
    std::vector<double> peakMiB;
};

void PrintTable(const char* heading, const std::vector<Program>& programs, const std::vector<Row>& rows,
                std::size_t reference)
{
    std::printf("\n%s\n%-12s %10s %8s %12s %8s %5s\n", heading, "program", "frame ms", "ratio", "peak MiB", "ratio",
                "runs");
    const double frameReference = Median(rows[reference].firstFrameMs);
    const double memoryReference = Median(rows[reference].peakMiB);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].firstFrameMs.empty())
            continue;
        const double frame = Median(rows[index].firstFrameMs);
        const double memory = Median(rows[index].peakMiB);
        std::printf("%-12s %10.2f %7.2fx %12.1f %7.2fx %5zu\n", programs[index].name, frame, frame / frameReference,
                    memory, memory / memoryReference, rows[index].firstFrameMs.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int hoverRounds = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<Program> programs = {
        {"discmenu", {DISCMENU_BINARY}, DISCMENU_SAMPLE_DISC},
        {"bare GDK", {PEER_GDK_BINARY}, {}},
        {"bare GTK 3", {PEER_GTK_BINARY}, {}},
        {"bare Xlib", {PEER_XLIB_BINARY}, {}, 300, 300, kPeerPixel, false},
    };
    constexpr std::size_t kMenu = 0;
    constexpr std::size_t kBareGdk = 1;
    if (!ProbeFromPreview(programs[kMenu])) {
        std::fprintf(stderr, "no probe pixel from the preview of the sample disc\n");
        return 1;
    }
    // Another build of the menu (an earlier commit's, a medium's) measured in the same rounds,
    // so that a change is judged by ratios taken side by side.
    if (const char* other = std::getenv("DISCMENU_BENCH_COMPARE")) {
        Program compared = programs[kMenu];
        compared.name = "compared";
        compared.argv = {other};
        programs.push_back(compared);
    }
    Bench bench;
    if (!bench.Ok()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    std::printf("probe for discmenu: pixel %06X at (%d, %d) of the window; %d rounds\n", programs[kMenu].probeRgb,
                programs[kMenu].probeX, programs[kMenu].probeY, rounds);

    // One unmeasured start of each fills the page cache and the font caches.
    for (const Program& program : programs)
        bench.Start(program, false);

    std::vector<Row> warm(programs.size());
    std::vector<Row> fresh(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t index = 0; index < programs.size(); ++index) {
            if (const auto figures = bench.Start(programs[index], false)) {
                warm[index].firstFrameMs.push_back(figures->firstFrameMs);
                warm[index].peakMiB.push_back(figures->peakMiB);
            }
        }
        for (std::size_t index = 0; index < programs.size(); ++index) {
            if (!programs[index].usesGdk)
                continue;
            if (const auto figures = bench.Start(programs[index], true)) {
                fresh[index].firstFrameMs.push_back(figures->firstFrameMs);
                fresh[index].peakMiB.push_back(figures->peakMiB);
            }
        }
    }
    PrintTable("Start-up, medians; ratios to the bare GDK window", programs, warm, kBareGdk);
    PrintTable("First start on a fresh display (GDK_VISUALS removed before each run)", programs, fresh, kBareGdk);

    std::vector<double> scheduler[2];
    std::vector<double> ticks[2];
    for (int round = 0; round < hoverRounds; ++round) {
        for (std::size_t index : {kMenu, kBareGdk}) {
            if (const auto cost = bench.Hover(programs[index], 3s)) {
                scheduler[index].push_back(cost->first);
                ticks[index].push_back(cost->second);
            }
        }
    }
    std::printf("\nHover: CPU per pointer event at 125 Hz, medians of %d runs of 3 s\n%-12s %14s %8s %14s %8s\n",
                hoverRounds, "program", "sched us/ev", "ratio", "utime+stime", "ratio");
    for (std::size_t index : {kMenu, kBareGdk}) {
        std::printf("%-12s %14.1f %7.2fx %14.1f %7.2fx\n", programs[index].name, Median(scheduler[index]),
                    Median(scheduler[index]) / Median(scheduler[kBareGdk]), Median(ticks[index]),
                    Median(ticks[index]) / Median(ticks[kBareGdk]));
    }
    return 0;
}
