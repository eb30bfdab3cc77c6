// Start-up and hover figures of the menu beside its peers, side by side on one private X
// server, runs interleaved:
//
//   bench_startup [ROUNDS] [HOVER_ROUNDS]
//   DISCMENU_BENCH_ACCESSIBILITY=1 dbus-run-session -- bench_startup ...   (on the AT-SPI bus)
//
// With DISCMENU_BENCH_COMPARE set to another discmenu program, that one runs in every round
// too, on the same sample disc.
//
// Map: from the moment before exec until the server tells of the program's window put on
// the screen (MapNotify on the root). First frame: until a pixel of the program's first
// frame is on the screen, which needs the window mapped and painted. Peak memory: VmHWM just before
// the window is asked to close. A fresh display: the root window property GDK_VISUALS, in
// which GDK keeps the result of its OpenGL visual probe, deleted before each run. Hover: the
// pointer driven through XTest across the menu's items at 125 Hz; the program's CPU time
// per pointer event. Only the ratios mean something across machines: each table gives the
// ratios of the medians, and under it the ratio of every round to the bare GDK window's
// run of the same round, as median [quartiles].
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/startup/StartupScreen.h"

namespace {

using namespace std::chrono_literals;

// One program's runs, a place for each round: NaN where a run failed.
struct Row {
    std::vector<double> mapMs;
    std::vector<double> firstFrameMs;
    std::vector<double> peakMiB;

    void Add(const std::optional<StartupScreen::StartFigures>& figures)
    {
        mapMs.push_back(figures ? figures->mapMs : NAN);
        firstFrameMs.push_back(figures ? figures->firstFrameMs : NAN);
        peakMiB.push_back(figures ? figures->peakMiB : NAN);
    }
};

std::vector<double> Measured(const std::vector<double>& values)
{
    std::vector<double> measured;
    for (const double value : values) {
        if (!std::isnan(value))
            measured.push_back(value);
    }
    return measured;
}

double Quantile(std::vector<double> values, double at)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(std::lround(at * static_cast<double>(values.size() - 1)))];
}

// The ratio of each round's run to the reference's run of the same round.
std::string RoundRatios(const std::vector<double>& values, const std::vector<double>& reference)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < values.size() && round < reference.size(); ++round) {
        if (!std::isnan(values[round]) && !std::isnan(reference[round]))
            ratios.push_back(values[round] / reference[round]);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.2fx [%.2f-%.2f]", Median(ratios), Quantile(ratios, 0.25), Quantile(ratios, 0.75));
    return text;
}

void PrintTable(const char* heading, const std::vector<Program>& programs, const std::vector<Row>& rows,
                std::size_t reference)
{
    std::printf("\n%s\n%-12s %9s %7s %10s %7s %9s %7s %5s\n", heading, "program", "map ms", "ratio", "frame ms",
                "ratio", "peak MiB", "ratio", "runs");
    const Row& bare = rows[reference];
    const double mapReference = Median(Measured(bare.mapMs));
    const double frameReference = Median(Measured(bare.firstFrameMs));
    const double memoryReference = Median(Measured(bare.peakMiB));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const std::vector<double> frames = Measured(rows[index].firstFrameMs);
        if (frames.empty())
            continue;
        const double map = Median(Measured(rows[index].mapMs));
        const double frame = Median(frames);
        const double memory = Median(Measured(rows[index].peakMiB));
        std::printf("%-12s %9.2f %6.2fx %10.2f %6.2fx %9.1f %6.2fx %5zu\n", programs[index].name.c_str(), map,
                    map / mapReference, frame, frame / frameReference, memory, memory / memoryReference, frames.size());
    }
    std::printf("per round, to the %s run of the same round: median [quartiles]\n%-12s %22s %22s %22s\n",
                programs[reference].name.c_str(), "program", "map", "frame", "peak");
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (index == reference || Measured(rows[index].firstFrameMs).empty())
            continue;
        std::printf("%-12s %22s %22s %22s\n", programs[index].name.c_str(),
                    RoundRatios(rows[index].mapMs, bare.mapMs).c_str(),
                    RoundRatios(rows[index].firstFrameMs, bare.firstFrameMs).c_str(),
                    RoundRatios(rows[index].peakMiB, bare.peakMiB).c_str());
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
    if (!ProbeFromPreview(programs[kMenu], DISCMENU_CHECK_BINARY, DISCMENU_SAMPLE_DISC)) {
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
    StartupScreen bench;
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
        for (std::size_t index = 0; index < programs.size(); ++index)
            warm[index].Add(bench.Start(programs[index], false));
        for (std::size_t index = 0; index < programs.size(); ++index) {
            if (programs[index].usesGdk)
                fresh[index].Add(bench.Start(programs[index], true));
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
        std::printf("%-12s %14.1f %7.2fx %14.1f %7.2fx\n", programs[index].name.c_str(), Median(scheduler[index]),
                    Median(scheduler[index]) / Median(scheduler[kBareGdk]), Median(ticks[index]),
                    Median(ticks[index]) / Median(ticks[kBareGdk]));
    }
    return 0;
}
