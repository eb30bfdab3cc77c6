#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/dib/Dib.h"

namespace codecs {

// Decodes a whole BMP file: the 14-byte file header ("BM"), then a device-independent
// bitmap whose pixel data starts where the file header's pixel-data offset says. Only the
// visible part's pixels are kept.
Decoded<DecodedBitmap> DecodeBmp(std::span<const std::byte> file, const VisiblePart& visible);

}  // namespace codecs
