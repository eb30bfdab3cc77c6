#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// Decodes the one image of an icon file that is shown: the entry nearest to 32 × 32 (an
// exact 32 × 32 first), among equals the one of most colours, among those the first. Its
// bitmap- or PNG-coded data gives premultiplied pixels, transparent where the icon's mask
// or alpha says so. A broken chosen entry fails the file; no other entry is tried, so what
// a file shows never depends on which of its images happen to decode. Cursor files are
// refused: only icons are pictures here. Only the visible part's pixels are kept.
Decoded<Image> DecodeIco(std::span<const std::byte> file, const VisiblePart& visible);

}  // namespace codecs
