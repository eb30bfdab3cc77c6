#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Everything a program could change on a medium: every entry below its root (the root
// included) with its kind, permissions, size, modification time, link target and a hash
// of its content. Links are recorded, not followed, and only regular files are opened,
// so taking a snapshot of a medium full of FIFOs and device links neither blocks nor
// reads a device.
class MediumSnapshot {
public:
    explicit MediumSnapshot(const std::filesystem::path& root);

    // What differs from an earlier snapshot of the same medium, one line per entry that
    // appeared, vanished or changed; empty when nothing did.
    std::string ChangesSince(const MediumSnapshot& before) const;

private:
    struct Entry {
        std::string path;  // relative to the root; "." for the root itself
        std::string state;  // kind, mode, size, mtime, link target and content hash as text
    };
    std::vector<Entry> entries_;  // sorted by path
};
