#pragma once

#include <cstdint>
#include <vector>

namespace codecs {

// An index past the end of a short colour table gives black, as it would from a
// zero-filled table.
inline std::uint32_t PaletteColour(const std::vector<std::uint32_t>& palette, unsigned index)
{
    return index < palette.size() ? palette[index] : 0;
}

}  // namespace codecs
