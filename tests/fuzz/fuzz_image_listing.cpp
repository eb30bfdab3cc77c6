// The names of an image come from whoever made it, and reach the check through what xorriso
// and mtools print about it: the readers of those listings, on any bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/ImageListings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every name is read from the text, so none is longer than it.
    if (const auto file = ReadReportLbaLine(text)) {
        if (file->path.size() > size || file->path.empty() || file->path.front() != '/')
            std::abort();
    }
    for (const FatListedEntry& entry : ReadMdirListing(text)) {
        if (entry.shortName.size() > 12 || entry.longName.size() > size || entry.shortName.empty())
            std::abort();
    }
    return 0;
}
