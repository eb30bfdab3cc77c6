/*
 * Intersects a requested rectangle with the picture's bounds, working on edges instead of sizes.
 */
#include "platform/codecs/image/VisiblePart.h"

#include <algorithm>
#include <cstdint>

namespace codecs {

PixelRect ClipToPicture(const PixelRect& part, int width, int height)
{
    const std::int64_t left = std::max<std::int64_t>(part.x, 0);
    const std::int64_t top = std::max<std::int64_t>(part.y, 0);
    // Widened before adding, as x + width may exceed int. With x = -10 and width 50, a 30-wide
    // picture keeps columns 0 to 30.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{part.x} + part.width, width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{part.y} + part.height, height);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

}  // namespace codecs
