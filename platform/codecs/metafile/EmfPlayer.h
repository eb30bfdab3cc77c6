#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// True when `file` begins with an EMR_HEADER record carrying the " EMF" signature.
bool IsEmf(std::span<const std::byte> file);

// Plays an enhanced metafile onto a transparent picture the size of its frame at 96 dpi, of
// which only the visible part is kept.
Decoded<Image> PlayEmf(std::span<const std::byte> file, const VisiblePart& visible);

}  // namespace codecs
