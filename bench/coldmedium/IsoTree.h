#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Where an ISO 9660 image puts each file and folder: the byte range of its extent in the
// image, its Rock Ridge name and mode. Folders list their entries by name. Read from the
// image itself, since the image maker reports no places of folders.
struct IsoNode {
    bool folder = false;
    mode_t mode = 0;            // permission bits only
    std::uint64_t offset = 0;   // of the extent, in bytes from the start of the image
    std::uint64_t size = 0;     // of the file, or of the folder's records
    std::vector<std::string> entries;  // a folder's, by name
};

class IsoTree {
public:
    static constexpr std::uint64_t kSectorBytes = 2048;

    // The tree of an image, none when it is no ISO 9660 image or a record points outside
    // it. Entries that are not files or folders, or span several extents, are left out.
    static std::optional<IsoTree> Read(std::span<const std::byte> image);

    // By path from the root: "/", "/discmenu", "/discmenu/x86_64".
    const IsoNode* Find(const std::string& path) const;
    const std::map<std::string, IsoNode>& Nodes() const { return nodes_; }

private:
    std::map<std::string, IsoNode> nodes_;
};

// The parent folder's path of a path from the root ("/" for "/autorun.inf").
std::string ParentPath(const std::string& path);
