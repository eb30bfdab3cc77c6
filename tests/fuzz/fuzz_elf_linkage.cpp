// The programs on a medium come from whoever made it: the lint reads their linkage tables,
// whose offsets, sizes and links may point anywhere.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/ElfLinkage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));
    if (const auto linkage = ReadElfLinkage(bytes)) {
        // Every name comes from the file, so none can be longer than the file.
        for (const auto& library : linkage->neededLibraries) {
            if (library.size() >= size)
                std::abort();
        }
        for (const auto& need : linkage->versionNeeds) {
            if (need.library.size() >= size || need.version.size() >= size || need.symbols.size() > size)
                std::abort();
        }
    }
    return 0;
}
