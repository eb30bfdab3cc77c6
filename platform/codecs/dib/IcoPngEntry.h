#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// True when `data` begins with the PNG signature, as the icon entries of newer icon files do.
bool IsPngData(std::span<const std::byte> data);

// Decodes a PNG-coded icon entry through libpng, straight from memory. Its size is checked
// against the limits before any pixel is decoded; every libpng error is a failure. Rows are
// decoded one at a time and only the visible part's pixels kept; the rows below it are not
// decoded at all unless the image is interlaced.
Decoded<Image> DecodeIcoPngEntry(std::span<const std::byte> data, const VisiblePart& visible);

}  // namespace codecs
