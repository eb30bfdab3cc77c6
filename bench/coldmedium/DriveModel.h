#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// How long a drive takes to move to a place of the medium, and how fast it reads there.
struct DriveProfile {
    std::string name;
    double seekSeconds = 0;
    double bytesPerSecond = 0;  // 0: reading costs nothing
};

// The profiles the cold-medium bench measures: a DVD drive, a USB 2 stick, and a medium
// that costs nothing to read (the start's own work, with the same mounts and caches).
std::optional<DriveProfile> DriveProfileNamed(std::string_view name);

// A drive reading whole sectors of a medium. A read that starts where the last one ended
// costs its transfer; a read a little further on is cheaper to reach by reading through
// the gap than by a seek, and the drive does whichever is cheaper; every other read costs
// a seek. What was read once in this mount is in the computer's cache and costs nothing
// again (a file system in user space may be asked twice for what the kernel's own cache of
// a disc would hold).
class DriveModel {
public:
    static constexpr std::uint64_t kSectorBytes = 2048;

    explicit DriveModel(DriveProfile profile) : profile_(std::move(profile)) {}

    struct Cost {
        double seconds = 0;
        int seeks = 0;
        std::uint64_t bytes = 0;  // read from the medium, gaps read through included
    };

    // Bytes [offset, offset + length) of the medium.
    Cost Read(std::uint64_t offset, std::uint64_t length);
    // What the computer read before the measured start (the root folder, which the desktop
    // listed): cached, and the drive's head left after it.
    void Preload(std::uint64_t offset, std::uint64_t length);

private:
    // The first sector at or after `sector` that is not cached, and the end of that run.
    std::pair<std::uint64_t, std::uint64_t> NextUncached(std::uint64_t sector, std::uint64_t end) const;
    void Remember(std::uint64_t first, std::uint64_t end);

    DriveProfile profile_;
    std::map<std::uint64_t, std::uint64_t> cached_;  // runs of sectors: first -> end
    std::uint64_t head_ = 0;                          // the sector after the last one read
};
