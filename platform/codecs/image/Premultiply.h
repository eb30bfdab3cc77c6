#pragma once

#include <cstdint>

namespace codecs {

// Turns 0xAARRGGBB with straight alpha into the premultiplied form cairo draws.
inline std::uint32_t Premultiply(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0xFF)
        return argb;
    auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(argb >> 16 & 0xFF) << 16 | scale(argb >> 8 & 0xFF) << 8 | scale(argb & 0xFF);
}

}  // namespace codecs
