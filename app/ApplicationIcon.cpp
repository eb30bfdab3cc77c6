#include "app/ApplicationIcon.h"

#include <algorithm>
#include <cmath>

namespace {

// Coverage of a pixel by a ring between two radii, smoothed over one pixel at each edge.
double Coverage(double distance, double inner, double outer)
{
    return std::clamp(outer - distance + 0.5, 0.0, 1.0) * std::clamp(distance - inner + 0.5, 0.0, 1.0);
}

std::uint32_t Premultiplied(double alpha, std::uint32_t rgb)
{
    const auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(std::lround(((rgb >> shift) & 0xFF) * alpha)) << shift;
    };
    return (static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

std::vector<std::uint32_t> ApplicationIconPixels(int size)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    const double centre = size / 2.0;
    const double outer = size * 0.47;
    const double label = size * 0.22;
    const double hole = size * 0.08;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // A silver disc with a blue label around its hole; the sheen follows the angle.
            const double angle = std::atan2(y + 0.5 - centre, x + 0.5 - centre);
            const auto shade = static_cast<std::uint32_t>(180 + 60 * std::cos(2 * angle));
            const std::uint32_t silver = (shade << 16) | (shade << 8) | std::min<std::uint32_t>(255, shade + 20);
            const double disc = Coverage(distance, label, outer);
            const double inner = Coverage(distance, hole, label);
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * size + x];
            if (inner > 0)
                pixel = Premultiplied(inner, 0x2050C0);
            else if (disc > 0)
                pixel = Premultiplied(disc, silver);
        }
    }
    return pixels;
}
