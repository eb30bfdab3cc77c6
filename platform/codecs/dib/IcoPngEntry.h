#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Image.h"

namespace codecs {

// True when `data` begins with the PNG signature, as the icon entries of newer icon files do.
bool IsPngData(std::span<const std::byte> data);

// Decodes a PNG-coded icon entry through libpng, straight from memory. Its size is checked
// against the limits before any pixel is decoded; every libpng error is a failure.
Decoded<Image> DecodeIcoPngEntry(std::span<const std::byte> data);

}  // namespace codecs
