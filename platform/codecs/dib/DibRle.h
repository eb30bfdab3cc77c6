#pragma once

#include <cstdint>
#include <span>

#include "platform/codecs/dib/DibFormat.h"

namespace codecs {

// Plays the RLE4 or RLE8 stream `bits` of a bottom-up bitmap onto `pixels` (width × height,
// top row first, filled with zeros by the caller). False when the stream is cut inside a
// command or moves or writes outside the picture.
bool DecodeDibRle(const DibFormat& format, std::span<const std::byte> bits, std::span<std::uint32_t> pixels);

}  // namespace codecs
