#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"
#include "platform/codecs/image/VisiblePart.h"

namespace codecs {

// True when `file` begins with the key of the placeable header.
bool IsPlaceableWmf(std::span<const std::byte> file);

// True when `file` begins with the standard header of a Windows metafile, as one without
// the placeable header does.
bool IsPlainWmf(std::span<const std::byte> file);

// Plays a placeable Windows metafile onto a transparent picture the size of its bounding box,
// of which only the visible part is kept.
Decoded<Image> PlayWmf(std::span<const std::byte> file, const VisiblePart& visible);

}  // namespace codecs
