#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/dib/Dib.h"

namespace codecs {

// Decodes a whole BMP file: the 14-byte file header ("BM"), then a device-independent
// bitmap whose pixel data starts where the file header's pixel-data offset says.
Decoded<DecodedBitmap> DecodeBmp(std::span<const std::byte> file);

}  // namespace codecs
