#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

struct DecodedBitmap {
    Image image;          // opaque pixels, top row first, of the visible part
    int bitsPerPixel = 0; // as the header gives it (1, 4, 8, 16, 24, 32)
    // The colour (0x00RRGGBB) of the bottom-left pixel, visible or not: the key colour a
    // transparent bitmap lets the backdrop through.
    std::uint32_t bottomLeft = 0;
};

// Decodes a device-independent bitmap: `info` holds the header (BITMAPCOREHEADER,
// BITMAPINFOHEADER or a V4/V5 header) followed by the colour masks and colour table,
// `bits` the pixel data. BMP files, icon entries and metafile bitmap records all carry
// this structure. Only the visible part's pixels are kept.
Decoded<DecodedBitmap> DecodeDib(std::span<const std::byte> info, std::span<const std::byte> bits,
                                 const VisiblePart& visible);

}  // namespace codecs
