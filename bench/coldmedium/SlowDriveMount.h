#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"

// One read of the medium as the slow drive wrote it down.
struct DriveRead {
    std::chrono::steady_clock::time_point at;
    bool folder = false;  // a folder's records, not a file's bytes
    int seeks = 0;
    std::uint64_t bytes = 0;
    double seconds = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::string path;
};

// The reads of a trace file of bench_slow_drive; lines it cannot read are left out.
std::vector<DriveRead> ReadDriveTrace(const std::filesystem::path& trace);

// An ISO image mounted on an empty folder through bench_slow_drive, with a drive profile
// (dvd, usb, instant), until the object goes. Needs root.
class SlowDriveMount {
public:
    SlowDriveMount(const std::filesystem::path& daemon, const std::string& profile, const std::filesystem::path& image,
                   const std::filesystem::path& mountPoint, const std::filesystem::path& trace = {});
    ~SlowDriveMount();
    SlowDriveMount(const SlowDriveMount&) = delete;
    SlowDriveMount& operator=(const SlowDriveMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Why the mount failed: what the daemon said.
    std::string Error() const;
    // Takes the mount away and waits for the daemon, which has then written its trace
    // out; whether it ended well.
    bool Unmount();

private:
    std::filesystem::path mountPoint_;
    std::unique_ptr<ChildProcess> daemon_;
    bool mounted_ = false;
};
