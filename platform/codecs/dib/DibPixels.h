#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/codecs/dib/DibFormat.h"
#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

// Decodes the pixels of `region` (inside the picture, in picture coordinates, top row first)
// of the bitmap that `format` describes and `bits` holds, as 0xAARRGGBB without
// premultiplication, region.width × region.height of them. The alpha byte is what the
// pixels themselves carry (the fourth byte or the alpha mask of 32- and 16-bit pixels) and 0
// where they carry none; callers decide what it means. Only the region is kept, so a bitmap
// costs what is shown of it. Fails when the size is above the limits, when `bits` holds
// fewer bytes than the rows need, and on RLE data cut inside a command.
Decoded<std::vector<std::uint32_t>> DecodeDibPixels(const DibFormat& format, std::span<const std::byte> bits,
                                                    const PixelRect& region);

// Whether any pixel of an uncompressed 32-bit bitmap, whose rows `bits` holds whole, carries
// a non-zero alpha; looked at across the whole picture, visible or not, one row at a time.
bool DibCarriesAlpha(const DibFormat& format, std::span<const std::byte> bits);

}  // namespace codecs
