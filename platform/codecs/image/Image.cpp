/*
 * Judges a claimed picture size before pixels are allocated, testing for emptiness, then each
 * side, then the total bytes.
 */
#include "platform/codecs/image/Image.h"

#include <string>

namespace codecs {

std::optional<Failure> SizeLimitFailure(std::int64_t width, std::int64_t height)
{
    const auto over = [](const char* what, std::int64_t value) {
        return Failure{std::string(what) + " " + std::to_string(value) + " is over the " +
                       std::to_string(kMaxDimension) + " limit"};
    };
    if (width <= 0 || height <= 0)
        return Failure{"the picture has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")"};
    if (width > kMaxDimension)
        return over("width", width);
    if (height > kMaxDimension)
        return over("height", height);
    // Multiplied in 64 bits because 32768 x 32768 x 4 is 4 GiB, which wraps to 0 in 32. Exactly
    // 256 MiB, such as 8192 x 8192, still passes.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u > kMaxDecodedBytes)
        return Failure{std::to_string(width) + " x " + std::to_string(height) + " pixels are over the " +
                       std::to_string(kMaxDecodedBytes >> 20) + " MiB limit"};
    return std::nullopt;
}

}  // namespace codecs
