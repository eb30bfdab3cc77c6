/*
 * Runs the slow drive's daemon as a child process for as long as its mount is needed, and parses
 * the trace it leaves. The constructor starts the daemon and polls until the mount point is live;
 * Unmount takes the file system away first and only then waits for the daemon to exit.
 */
#include "bench/coldmedium/SlowDriveMount.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<DriveRead> ReadDriveTrace(const fs::path& trace)
{
    std::vector<DriveRead> reads;
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        long long at = 0;
        char kind = 0;
        long long costNs = 0;
        DriveRead read;
        if (!(fields >> at >> kind >> read.seeks >> read.bytes >> costNs >> read.offset >> read.length))
            continue;
        // Drops the one separator before the path, which runs to the end of the line, so that
        // names with spaces stay whole.
        fields.get();
        std::getline(fields, read.path);
        if (read.path.empty())
            continue;
        read.at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(at));
        read.folder = kind == 'D';
        read.seconds = static_cast<double>(costNs) / 1e9;
        reads.push_back(std::move(read));
    }
    return reads;
}

namespace {

// A mounted file system has another device number than the folder around it; until the daemon has
// mounted, both numbers are the same.
bool IsMountPoint(const fs::path& folder)
{
    struct stat self {};
    struct stat parent {};
    return stat(folder.c_str(), &self) == 0 && stat(folder.parent_path().c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
}

}  // namespace

SlowDriveMount::SlowDriveMount(const fs::path& daemon, const std::string& profile, const fs::path& image,
                               const fs::path& mountPoint, const fs::path& trace)
    : mountPoint_(mountPoint)
{
    ChildOptions options;
    options.argv = {daemon.string(), profile, image.string(), trace.empty() ? "-" : trace.string(),
                    mountPoint.string()};
    daemon_ = std::make_unique<ChildProcess>(options);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // A daemon that exits early, or has not mounted after 10 s, leaves mounted_ false for the
    // caller to check.
    while (daemon_->Running() && std::chrono::steady_clock::now() < deadline) {
        if (IsMountPoint(mountPoint_)) {
            mounted_ = true;
            return;
        }
        std::this_thread::sleep_for(2ms);
    }
}

SlowDriveMount::~SlowDriveMount() { Unmount(); }

std::string SlowDriveMount::Error() const { return daemon_ ? daemon_->StandardError() : std::string(); }

bool SlowDriveMount::Unmount()
{
    if (!daemon_)
        return false;
    if (mounted_) {
        // A program that has not quite ended may still hold the medium for a moment.
        bool gone = false;
        for (int attempt = 0; attempt < 50 && !gone; ++attempt) {
            gone = umount(mountPoint_.c_str()) == 0;
            if (!gone)
                std::this_thread::sleep_for(20ms);
        }
        // After 50 tries 20 ms apart, about 1 s, the mount is detached lazily: it leaves the
        // folder tree at once, even while files on it are open.
        if (!gone)
            umount2(mountPoint_.c_str(), MNT_DETACH);
        mounted_ = false;
    }
    const std::optional<int> status = daemon_->WaitForExit(10s);
    // Without a daemon a second call, such as the destructor's after an explicit one, returns at
    // once. An empty status is unequal to 0 and so counts as a failure.
    daemon_.reset();
    return status == 0;
}
