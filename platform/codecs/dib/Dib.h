#pragma once

#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

struct DecodedBitmap {
    Image image;          // opaque pixels, top row first, whole picture
    int bitsPerPixel = 0; // as the header gives it (1, 4, 8, 16, 24, 32)
};

// Decodes a device-independent bitmap: `info` holds the header (BITMAPCOREHEADER,
// BITMAPINFOHEADER or a V4/V5 header) followed by the colour masks and colour table,
// `bits` the pixel data. BMP files, icon entries and metafile bitmap records all carry
// this structure.
Decoded<DecodedBitmap> DecodeDib(std::span<const std::byte> info, std::span<const std::byte> bits);

}  // namespace codecs
