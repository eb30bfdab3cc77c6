// The menu started from a cold medium, as a person waits for it: from `sh autorun.sh` in
// the medium's root (what a desktop runs once the person agrees) to the menu's first frame,
// with the medium in a slow drive, against the floor the medium allows. Needs root (for
// the mounts), xorriso, Xvfb and a medium with the portable programs (scripts/build-medium;
// bench/run-cold-medium makes one and runs this):
//
//   bench_cold_medium [--rounds N] [--starter LABEL=FILE]... [--trace] MEDIUM
//
// Each starter (each --starter, such as the previous release's and this one's, else the
// medium's own autorun.sh) is put into an ISO image of the medium twice: laid out as xorriso lays out a
// folder, and in the order a start reads the files (sort weights from a start traced
// through the drive model). Every round starts each image once in each drive profile, each
// time on a fresh mount, so nothing is cached. The floor of a profile: the bytes that must
// be read (the program, autorun.inf, the pictures the menu reads before its first frame) at
// the drive's rate, one seek per file, and the start from a medium that costs nothing to
// read. --trace prints the drive's reads of each image's last DVD start.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include "bench/coldmedium/DriveModel.h"
#include "bench/coldmedium/SlowDriveMount.h"
#include "bench/startup/StartupScreen.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

const char* const kProgram = "/discmenu/x86_64";
const char* const kStarter = "/autorun.sh";
const char* const kSettings = "/autorun.inf";
const char* const kProfiles[] = {"instant", "dvd", "usb"};

struct Image {
    std::string label;
    fs::path path;
};

struct Figures {
    std::vector<double> firstFrameMs;
    std::vector<DriveRead> lastReads;  // those before the first frame
};

bool Succeeds(const std::string& command) { return std::system(command.c_str()) == 0; }
std::string Quote(const fs::path& path)
{
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

bool MakeImage(const fs::path& folder, const fs::path& sortWeights, const fs::path& image)
{
    const std::string weights = sortWeights.empty() ? "" : " --sort-weight-list " + Quote(sortWeights);
    return Succeeds("xorriso -as mkisofs -quiet -R" + weights + " -o " + Quote(image) + " " + Quote(folder) +
                    " >/dev/null 2>&1");
}

class ColdStarts {
public:
    ColdStarts(StartupScreen& screen, const Program& menu, const fs::path& work)
        : screen_(screen), menu_(menu), mountPoint_(work / "medium"), trace_(work / "trace")
    {
        fs::create_directories(mountPoint_);
    }

    // One start of the image's starter in that drive profile; the reads before its first frame.
    std::optional<double> Start(const Image& image, const std::string& profile, std::vector<DriveRead>& reads)
    {
        SlowDriveMount mount(SLOW_DRIVE_BINARY, profile, image.path, mountPoint_, trace_);
        if (!mount.Mounted()) {
            std::fprintf(stderr, "%s: no mount: %s\n", image.path.c_str(), mount.Error().c_str());
            return std::nullopt;
        }
        Program program = menu_;
        program.name = image.label + " (" + profile + ")";
        program.argv = {"/bin/sh", "autorun.sh"};
        program.directory = mountPoint_;
        const auto figures = screen_.Start(program, false);
        mount.Unmount();
        if (!figures)
            return std::nullopt;
        reads.clear();
        for (DriveRead& read : ReadDriveTrace(trace_)) {
            if (read.at < figures->firstFrameAt)
                reads.push_back(std::move(read));
        }
        return figures->firstFrameMs;
    }

private:
    StartupScreen& screen_;
    const Program& menu_;
    fs::path mountPoint_;
    fs::path trace_;
};

// The files in the order a start first reads them.
std::vector<std::string> ReadOrder(const std::vector<DriveRead>& reads)
{
    std::vector<std::string> order;
    for (const DriveRead& read : reads) {
        if (!read.folder && std::find(order.begin(), order.end(), read.path) == order.end())
            order.push_back(read.path);
    }
    return order;
}

struct ReadSummary {
    int reads = 0;
    int seeks = 0;
    double megabytes = 0;
    double driveSeconds = 0;
    int programReadsAmongPictures = 0;
};

// What the drive did for one start; program reads after the first read of another file
// than the starter and the program are code paged in between the settings and pictures.
ReadSummary Summarise(const std::vector<DriveRead>& reads)
{
    ReadSummary summary;
    bool othersBegun = false;
    for (const DriveRead& read : reads) {
        ++summary.reads;
        summary.seeks += read.seeks;
        summary.megabytes += static_cast<double>(read.bytes) / 1e6;
        summary.driveSeconds += read.seconds;
        if (!read.folder && read.path != kProgram && read.path != kStarter)
            othersBegun = true;
        else if (othersBegun && read.path == kProgram)
            ++summary.programReadsAmongPictures;
    }
    return summary;
}

void PrintReads(const std::string& heading, const std::vector<DriveRead>& reads)
{
    std::printf("\n%s\n%10s %3s %5s %9s %10s %9s  %s\n", heading.c_str(), "at ms", "", "seeks", "bytes", "offset",
                "drive ms", "path");
    if (reads.empty())
        return;
    const auto start = reads.front().at;
    for (const DriveRead& read : reads) {
        std::printf("%10.1f %3s %5d %9llu %10llu %9.1f  %s\n",
                    std::chrono::duration<double, std::milli>(read.at - start).count(), read.folder ? "dir" : "",
                    read.seeks, static_cast<unsigned long long>(read.bytes),
                    static_cast<unsigned long long>(read.offset), read.seconds * 1e3, read.path.c_str());
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_cold_medium [--rounds N] [--starter LABEL=FILE]... [--trace] MEDIUM\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 7;
    bool printTrace = false;
    std::vector<std::pair<std::string, fs::path>> starters;
    fs::path medium;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--rounds" && index + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++index]));
        } else if (argument == "--starter" && index + 1 < argc) {
            const std::string value = argv[++index];
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                return Usage();
            starters.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (argument == "--trace") {
            printTrace = true;
        } else if (medium.empty() && argument.rfind("--", 0) != 0) {
            medium = argument;
        } else {
            return Usage();
        }
    }
    if (medium.empty())
        return Usage();
    if (starters.empty())
        starters.emplace_back("medium", medium / "autorun.sh");
    if (geteuid() != 0) {
        std::fprintf(stderr, "bench_cold_medium: needs root, for its mounts\n");
        return 1;
    }
    if (!fs::is_regular_file(medium.string() + kProgram)) {
        std::fprintf(stderr, "bench_cold_medium: %s has no %s (sudo scripts/build-medium %s makes it)\n",
                     medium.c_str(), kProgram + 1, medium.c_str());
        return 1;
    }
    // The mounts live in a namespace of this process, so none outlives it.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::fprintf(stderr, "bench_cold_medium: no private mount namespace: %s\n", std::strerror(errno));
        return 1;
    }
    const TemporaryFolder work("bench-cold-medium");

    // Each starter on a copy of the medium, in an image laid out as made.
    std::vector<fs::path> copies;
    std::vector<Image> images;
    for (std::size_t index = 0; index < starters.size(); ++index) {
        const fs::path copy = work.At("copy-" + std::to_string(index));
        fs::copy(medium, copy, fs::copy_options::recursive);
        fs::copy_file(starters[index].second, copy / "autorun.sh", fs::copy_options::overwrite_existing);
        const fs::path image = work.At("made-" + std::to_string(index) + ".iso");
        if (!MakeImage(copy, {}, image)) {
            std::fprintf(stderr, "bench_cold_medium: xorriso could not make an image of %s\n", copy.c_str());
            return 1;
        }
        copies.push_back(copy);
        images.push_back({starters[index].first + ", as made", image});
    }

    Program menu;
    menu.name = "discmenu";
    if (!ProbeFromPreview(menu, DISCMENU_CHECK_BINARY, medium)) {
        std::fprintf(stderr, "bench_cold_medium: no probe pixel from the preview of %s\n", medium.c_str());
        return 1;
    }
    StartupScreen screen;
    if (!screen.Ok()) {
        std::fprintf(stderr, "bench_cold_medium: Xvfb did not start\n");
        return 1;
    }
    ColdStarts starts(screen, menu, work.Path());

    // The read order, from a start of the medium's own starter on a drive that costs
    // nothing; it also fills the caches of the desktop (fonts, libraries), as every
    // measured start finds them.
    std::vector<DriveRead> traced;
    if (!starts.Start(images.back(), "instant", traced)) {
        std::fprintf(stderr, "bench_cold_medium: the medium did not start\n");
        return 1;
    }
    const std::vector<std::string> order = ReadOrder(traced);
    const fs::path sortWeights = work.At("sort-weights");
    {
        std::ofstream weights(sortWeights);
        int weight = static_cast<int>(order.size()) * 10;
        for (const std::string& path : order) {
            weights << weight << " " << path << "\n";
            weight -= 10;
        }
    }
    for (std::size_t index = 0; index < starters.size(); ++index) {
        const fs::path image = work.At("ordered-" + std::to_string(index) + ".iso");
        if (!MakeImage(copies[index], sortWeights, image)) {
            std::fprintf(stderr, "bench_cold_medium: xorriso could not make an image in read order\n");
            return 1;
        }
        images.push_back({starters[index].first + ", read order", image});
    }

    // The floor's files: the program, the settings, and what else the menu read before its
    // first frame (its pictures); not the starter.
    std::vector<std::string> floorFiles = {kProgram, kSettings};
    for (const std::string& path : order) {
        if (path != kStarter && std::find(floorFiles.begin(), floorFiles.end(), path) == floorFiles.end())
            floorFiles.push_back(path);
    }
    std::uint64_t floorBytes = 0;
    for (const std::string& path : floorFiles)
        floorBytes += fs::file_size(medium.string() + path);

    std::map<std::pair<std::size_t, std::string>, Figures> figures;
    for (int round = 0; round < rounds; ++round) {
        for (const char* profile : kProfiles) {
            for (std::size_t index = 0; index < images.size(); ++index) {
                Figures& cell = figures[{index, profile}];
                std::vector<DriveRead> reads;
                if (const auto ms = starts.Start(images[index], profile, reads)) {
                    cell.firstFrameMs.push_back(*ms);
                    cell.lastReads = std::move(reads);
                }
            }
        }
    }

    std::printf("Cold medium: sh autorun.sh to the menu's first frame, medians of %d rounds, a fresh mount each\n",
                rounds);
    std::printf("floor files (%.2f MB):", static_cast<double>(floorBytes) / 1e6);
    for (const std::string& path : floorFiles)
        std::printf(" %s (%llu)", path.c_str(), static_cast<unsigned long long>(fs::file_size(medium.string() + path)));
    std::printf("\nread order (sort weights of the read-order images):\n");
    for (const std::string& path : order)
        std::printf("  %s\n", path.c_str());

    double fastStartMs = INFINITY;
    for (std::size_t index = 0; index < images.size(); ++index)
        fastStartMs = std::min(fastStartMs, Median(figures[{index, "instant"}].firstFrameMs));
    std::printf("\n%-24s %10s", "image", "instant ms");
    for (const char* profile : {"dvd", "usb"})
        std::printf(" %10s %7s", DriveProfileNamed(profile)->name.c_str(), "ratio");
    std::printf("\n%-24s %10.1f", "floor", fastStartMs);
    std::map<std::string, double> floorMs;
    for (const char* profile : {"dvd", "usb"}) {
        const DriveProfile drive = *DriveProfileNamed(profile);
        floorMs[profile] = fastStartMs + 1e3 * (static_cast<double>(floorBytes) / drive.bytesPerSecond +
                                               static_cast<double>(floorFiles.size()) * drive.seekSeconds);
        std::printf(" %10.1f %6.2fx", floorMs[profile], 1.0);
    }
    std::printf("\n");
    for (std::size_t index = 0; index < images.size(); ++index) {
        std::printf("%-24s %10.1f", images[index].label.c_str(), Median(figures[{index, "instant"}].firstFrameMs));
        for (const char* profile : {"dvd", "usb"}) {
            const double ms = Median(figures[{index, profile}].firstFrameMs);
            std::printf(" %10.1f %6.2fx", ms, ms / floorMs[profile]);
        }
        std::printf("\n");
    }

    std::printf("\nThe drive's work before the first frame, last round\n%-24s %-7s %6s %6s %8s %9s %16s\n", "image",
                "drive", "reads", "seeks", "MB", "drive ms", "program reads");
    std::printf("%-24s %-7s %6s %6s %8s %9s %16s\n", "", "", "", "", "", "", "among pictures");
    for (std::size_t index = 0; index < images.size(); ++index) {
        for (const char* profile : {"dvd", "usb"}) {
            const ReadSummary summary = Summarise(figures[{index, profile}].lastReads);
            std::printf("%-24s %-7s %6d %6d %8.2f %9.1f %16d\n", images[index].label.c_str(),
                        DriveProfileNamed(profile)->name.c_str(), summary.reads, summary.seeks, summary.megabytes,
                        summary.driveSeconds * 1e3, summary.programReadsAmongPictures);
        }
    }
    if (printTrace) {
        for (std::size_t index = 0; index < images.size(); ++index)
            PrintReads(images[index].label + ": the DVD's reads", figures[{index, "dvd"}].lastReads);
    }
    return 0;
}
