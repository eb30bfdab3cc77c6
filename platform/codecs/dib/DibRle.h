#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"

#include "platform/codecs/dib/DibFormat.h"

namespace codecs {

// Plays the RLE4 or RLE8 stream `bits` of a bottom-up bitmap onto `pixels` (width × height,
// top row first, filled with zeros by the caller). Fails when the stream is cut inside a
// command or moves or writes outside the picture; nothing when it plays.
std::optional<Failure> DecodeDibRle(const DibFormat& format, std::span<const std::byte> bits, std::span<std::uint32_t> pixels);

}  // namespace codecs
