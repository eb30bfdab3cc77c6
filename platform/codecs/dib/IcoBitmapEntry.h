#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// Decodes an icon image stored as a device-independent bitmap: an info block whose height
// counts two images, then the colour (XOR) image and the 1-bit AND mask below it, both
// bottom-up. 32-bit images that carry any alpha are drawn through it; all others, and
// 32-bit ones whose alpha is zero throughout, through the mask. Only the visible part's
// pixels are kept.
Decoded<Image> DecodeIcoBitmapEntry(std::span<const std::byte> data, const VisiblePart& visible);

}  // namespace codecs
