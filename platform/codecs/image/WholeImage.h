#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/codecs/image/Image.h"

namespace codecs {

// A decoded picture whose pixels cover all of it.
inline Image WholeImage(int width, int height, std::vector<std::uint32_t> pixels, bool hasAlpha)
{
    Image image;
    image.width = width;
    image.height = height;
    image.region = {0, 0, width, height};
    image.pixels = std::move(pixels);
    image.hasAlpha = hasAlpha;
    return image;
}

}  // namespace codecs
