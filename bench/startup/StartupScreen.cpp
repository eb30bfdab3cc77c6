/*
 * Runs programs one at a time on a private X server and recognises a first frame by polling one
 * screen pixel for the program's colour. ProbeFromPreview fills in the menu's pixel, which Start
 * and Hover then wait for. Both spawn a MeasuredProcess, wait for the pixel, take their figures
 * and only then call Close, which reaps the process and ends access to its /proc entries. The
 * session's connection carries pixel reads, pointer events and the property deletion, while
 * mapWatch_ only listens for windows being mapped.
 */
#include "bench/startup/StartupScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/startup/MeasuredProcess.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/PngFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Turns window coordinates into screen coordinates, on the assumption that each program centres a
// window of the peers' size. The corner is at (1024 - 600) / 2 = 212 and (768 - 400) / 2 = 184, so
// a probe at 300,300 is read at 512,484.
constexpr int kWindowLeft = (kScreenWidth - kPeerWidth) / 2;
constexpr int kWindowTop = (kScreenHeight - kPeerHeight) / 2;

// The condition is tried before the clock, so it runs at least once even with a zero timeout. The
// interval limits how finely a moment can be told: a change is noticed up to one sleep late.
template <typename Condition>
bool WaitFor(Condition&& done, std::chrono::microseconds timeout,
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

}  // namespace

// Sorts its own copy: {3, 1, 2} gives 2 and {4, 1, 3, 2} gives 2.5. NaN has to be filtered out
// beforehand, because it breaks the ordering that std::sort needs.
double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool ProbeFromPreview(Program& menu, const fs::path& checkTool, const fs::path& medium)
{
    const TemporaryFolder folder("bench-startup");
    const fs::path preview = folder.At("preview.png");
    const std::string command = "'" + checkTool.string() + "' --render='" + preview.string() + "' '" +
                                medium.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> pixels = ReadPng(preview, width, height);
    // The first usable candidate wins, and points outside the picture are skipped. If none fits,
    // the menu's probe fields stay as they were and the result is false.
    for (const auto& [x, y] : {std::pair{300, 40}, {300, 120}, {40, 40}, {560, 360}}) {
        if (x >= width || y >= height)
            continue;
        // Rows follow one another: in a picture 600 wide, the point 300,40 is at 40 * 600 + 300 =
        // 24300.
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

StartupScreen::StartupScreen() : session_(kScreenWidth, kScreenHeight)
{
    // On either failure mapWatch_ stays null and Ok() is false. Start must not be called then, as
    // it uses the connection unchecked.
    if (!session_.Ok())
        return;
    mapWatch_ = XOpenDisplay(session_.DisplayName().c_str());
    if (mapWatch_) {
        // On the root this mask reports the mapping of its direct children. The XSync makes sure
        // the server has the selection before a program is started.
        XSelectInput(mapWatch_, DefaultRootWindow(mapWatch_), SubstructureNotifyMask);
        XSync(mapWatch_, False);
    }
}

StartupScreen::~StartupScreen()
{
    // This runs before the member session_ is destroyed, so the connection is closed first.
    if (mapWatch_)
        XCloseDisplay(mapWatch_);
}

bool StartupScreen::MapSeen()
{
    bool seen = false;
    // XPending does not block, and XNextEvent is called only when an event is queued. The loop
    // empties the queue instead of stopping at the first map, so nothing is left over for a later
    // call.
    while (XPending(mapWatch_) > 0) {
        XEvent event;
        XNextEvent(mapWatch_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect)
            seen = true;
    }
    return seen;
}

EnvironmentChanges StartupScreen::ProgramEnvironment() const
{
    EnvironmentChanges changes = session_.ClientEnvironment();
    const char* accessibility = std::getenv("DISCMENU_BENCH_ACCESSIBILITY");
    // Only the exact value 1 counts; with any other value, or none, the session's environment is
    // returned unchanged.
    if (accessibility && std::string(accessibility) == "1")
        changes.push_back({"NO_AT_BRIDGE", std::nullopt});
    return changes;
}

std::optional<StartupScreen::StartFigures> StartupScreen::Start(const Program& program, bool freshDisplay)
{
    if (freshDisplay)
        ForgetVisuals();
    // The peers share one colour, so a window left from the previous run would pass for this
    // program's first frame.
    if (!WaitFor([&] { return ProbePixel(program) != program.probeRgb; }, 5s)) {
        std::fprintf(stderr, "%s: the screen still shows the previous run\n", program.name.c_str());
        return std::nullopt;
    }
    // What the previous runs left on the watching connection belongs to none of this one.
    XSync(mapWatch_, False);
    // The result is dropped: the call only empties the queue, after the XSync has brought in what
    // the server still had to send.
    MapSeen();
    MeasuredProcess process(program.argv, program.directory, ProgramEnvironment());
    if (!process.Started())
        return std::nullopt;
    std::optional<Clock::time_point> mappedAt;
    // A program that ends early stops the wait at once, and the second Running() turns that into a
    // failure. The map is looked for before the pixel in each round, so its time is not taken
    // after that of the frame.
    const bool painted = WaitFor(
                             [&] {
                                 if (!mappedAt && MapSeen())
                                     mappedAt = Clock::now();
                                 return ProbePixel(program) == program.probeRgb || !process.Running();
                             },
                             10s, 100us) &&
                         process.Running();
    // Taken before the XSync below, so that its round trip is not counted in the first frame.
    const auto firstFrameAt = Clock::now();
    const auto sinceStart = [&](Clock::time_point moment) {
        return std::chrono::duration<double, std::milli>(moment - process.StartedAt()).count();
    };
    const double firstFrameMs = sinceStart(firstFrameAt);
    // A map told in the same round as the frame counts as that moment.
    if (!mappedAt) {
        XSync(mapWatch_, False);
        if (MapSeen())
            mappedAt = firstFrameAt;
    }
    if (!painted) {
        std::fprintf(stderr, "%s: no first frame (pixel %06X at %d,%d)\n", program.name.c_str(), ProbePixel(program),
                     program.probeX, program.probeY);
        return std::nullopt;
    }
    // Whatever the program does right after its first frame belongs to its start.
    std::this_thread::sleep_for(150ms);
    // Read before Close, since the status entry is gone once the process has been reaped.
    const std::optional<long> peak = process.PeakResidentKiB();
    Close(process);
    if (!peak)
        return std::nullopt;
    return StartFigures{mappedAt ? sinceStart(*mappedAt) : NAN, firstFrameMs, *peak / 1024.0, firstFrameAt};
}

std::optional<std::pair<double, double>> StartupScreen::Hover(const Program& program, std::chrono::seconds duration)
{
    MeasuredProcess process(program.argv, program.directory, ProgramEnvironment());
    if (!WaitFor([&] { return ProbePixel(program) == program.probeRgb || !process.Running(); }, 10s) ||
        !process.Running())
        return std::nullopt;
    Display* display = session_.Connection();
    // The pointer enters the window and rests before the first reading, which keeps the cost of
    // entering and the tail of the start-up out of the figures.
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
    // The duration must cover at least one 8 ms period, because both differences are divided by
    // the events. Over 3 s there are 375: 37,500,000 ns make 100 us per event. At 100 ticks a
    // second one tick is 10,000 us, so 4 ticks make about 107 us.
    return std::pair{static_cast<double>(*nanosecondsAfter - *nanosecondsBefore) / 1e3 / events,
                     static_cast<double>(*ticksAfter - *ticksBefore) * microsecondsPerTick / events};
}

std::uint32_t StartupScreen::ProbePixel(const Program& program) const
{
    Display* display = session_.Connection();
    // Reading from the root needs no window id and shows what is really on the screen, including
    // the windows on top of it.
    XImage* image = XGetImage(display, DefaultRootWindow(display), kWindowLeft + program.probeX,
                              kWindowTop + program.probeY, 1, 1, AllPlanes, ZPixmap);
    // A failed read gives a value that no 24-bit colour can equal, so it doesn't pass for a
    // painted frame.
    if (!image)
        return 0xFFFFFFFF;
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return pixel;
}

// What `xprop -root -remove GDK_VISUALS` does.
void StartupScreen::ForgetVisuals() const
{
    Display* display = session_.Connection();
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "GDK_VISUALS", False));
    // Waits until the server has handled the deletion, because the next program looks at the
    // property over a connection of its own.
    XSync(display, False);
}

// Asks every window on the screen to close, as a taskbar does, and waits for the end.
void StartupScreen::Close(MeasuredProcess& process) const
{
    // Windows are not matched to the process; this relies on one program running at a time.
    for (const WindowInfo& window : session_.TopLevelWindows()) {
        if (window.mapped && !window.overrideRedirect)
            session_.RequestClose(window.id);
    }
    // An empty result, from a kill after 10 s or an end by a signal, also differs from 0 and is
    // reported.
    if (process.WaitForExit(10s) != 0)
        std::fprintf(stderr, "process %d did not end with 0 after a close request\n", process.Pid());
}

// Drives the pointer at 125 Hz along a loop through the menu's five items: the captions
// of group one, then the buttons of group two, and back over the backdrop. The count
// of events sent.
int StartupScreen::SweepPointer(std::chrono::seconds duration) const
{
    static const std::pair<int, int> kWaypoints[] = {{120, 250}, {250, 258}, {120, 285}, {250, 292}, {120, 320},
                                                     {250, 326}, {500, 300}, {500, 345}, {560, 380}, {300, 200}};
    constexpr int kStep = 6;
    std::vector<std::pair<int, int>> path;
    for (std::size_t index = 0; index < std::size(kWaypoints); ++index) {
        const auto [fromX, fromY] = kWaypoints[index];
        const auto [toX, toY] = kWaypoints[(index + 1) % std::size(kWaypoints)];
        // One point about every 6 pixels: from 120,250 to 250,258 the distance is 130, which gives
        // 21 steps. At least one step keeps short legs in the path.
        const int steps = std::max(1, static_cast<int>(std::hypot(toX - fromX, toY - fromY)) / kStep);
        // The end of a leg is left out because the next leg begins with it; the last leg leads
        // back to the first waypoint.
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
        // Without the flush the events would wait in Xlib's buffer and reach the server in clumps.
        XFlush(display);
        // Counting from the planned time, not from the actual wake-up, keeps one late wake-up from
        // delaying all later events.
        next += kPeriod;
        std::this_thread::sleep_until(next);
    }
    return events;
}
