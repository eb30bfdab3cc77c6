// The slow-drive bench serves whatever disc image it is given: its reader of the image's
// folders, whose extents, lengths and Rock Ridge entries may point anywhere. The input
// starts at sector 16, where the volume descriptors are; the system area before it is
// never read, so the seeds leave it out.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/coldmedium/IsoTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::byte> image(16 * IsoTree::kSectorBytes);
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    image.insert(image.end(), bytes, bytes + size);
    if (const auto tree = IsoTree::Read(image)) {
        // Every extent lies within the image, and every entry of a folder is in the tree.
        for (const auto& [path, node] : tree->Nodes()) {
            if (node.offset > image.size() || node.size > image.size() - node.offset)
                std::abort();
            for (const std::string& entry : node.entries) {
                if (!tree->Find((path == "/" ? "" : path) + "/" + entry))
                    std::abort();
            }
        }
    }
    return 0;
}
