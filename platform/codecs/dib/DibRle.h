#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"

#include "platform/codecs/dib/DibFormat.h"

namespace codecs {

// Plays the RLE4 or RLE8 stream `bits` of a bottom-up bitmap and keeps what it paints inside
// `region` (picture coordinates, top row first) in `pixels` (region.width × region.height,
// filled by the caller). As the desktop's own bitmap drawing does, a run, literal run or
// delta that goes past the right end of a row is cut there, and the stream ends where it
// moves above the top row. Fails only when the stream is cut inside a command.
std::optional<Failure> DecodeDibRle(const DibFormat& format, std::span<const std::byte> bits, const PixelRect& region,
                                    std::span<std::uint32_t> pixels);

}  // namespace codecs
