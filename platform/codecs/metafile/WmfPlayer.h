#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Decoded.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

// True when `file` begins with the key of the placeable header.
bool IsPlaceableWmf(std::span<const std::byte> file);

// True when `file` begins with the standard header of a Windows metafile, as one without
// the placeable header does.
bool IsPlainWmf(std::span<const std::byte> file);

// Plays a placeable Windows metafile onto a transparent picture the size of its bounding box.
Decoded<Image> PlayWmf(std::span<const std::byte> file);

}  // namespace codecs
