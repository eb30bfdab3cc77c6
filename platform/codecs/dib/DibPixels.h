#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/codecs/dib/DibFormat.h"
#include "platform/codecs/image/Decoded.h"

namespace codecs {

// Decodes the pixel data `bits` of a bitmap described by `format` into width × height
// colours, top row first, as 0xAARRGGBB without premultiplication. The alpha byte is what
// the pixels themselves carry (the fourth byte or the alpha mask of 32- and 16-bit pixels)
// and 0 where they carry none; callers decide what it means. Fails when the size is above
// the limits (checked before allocating), when `bits` holds fewer bytes than the rows need,
// and on RLE data that leaves the picture.
Decoded<std::vector<std::uint32_t>> DecodeDibPixels(const DibFormat& format, std::span<const std::byte> bits);

}  // namespace codecs
