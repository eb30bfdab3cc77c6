#include "platform/codecs/image/Image.h"

namespace codecs {

bool SizeWithinLimits(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return false;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u <= kMaxDecodedBytes;
}

}  // namespace codecs
