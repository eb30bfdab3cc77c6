#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/codecs/image/Image.h"

namespace codecs {

// True when `file` begins with the key of the placeable header.
bool IsPlaceableWmf(std::span<const std::byte> file);

// Plays a placeable Windows metafile onto a transparent picture the size of its bounding box.
std::optional<Image> PlayWmf(std::span<const std::byte> file);

}  // namespace codecs
