#include "app/ApplicationIcon.h"

#include <algorithm>
#include <cmath>

namespace {

// Coverage of a pixel by a ring between two radii, smoothed over one pixel at each edge.
double Coverage(double distance, double inner, double outer)
{
    return std::clamp(outer - distance + 0.5, 0.0, 1.0) * std::clamp(distance - inner + 0.5, 0.0, 1.0);
}

// Rounds a non-negative value to the nearest whole number.
std::uint32_t Rounded(double value)
{
    return static_cast<std::uint32_t>(value + 0.5);
}

std::uint32_t Premultiplied(double alpha, std::uint32_t rgb)
{
    const auto channel = [&](int shift) { return Rounded(((rgb >> shift) & 0xFF) * alpha) << shift; };
    return (Rounded(alpha * 255) << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

// Plain arithmetic only: the icon is drawn at every start, before the first frame, and the
// maths library's functions would be paged in for it alone.
std::vector<std::uint32_t> ApplicationIconPixels(int size)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    const double centre = size / 2.0;
    const double outer = size * 0.47;
    const double label = size * 0.22;
    const double hole = size * 0.08;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double squared = dx * dx + dy * dy;
            const double distance = std::sqrt(squared);
            // A silver disc with a blue label around its hole; the sheen follows the angle,
            // as the cosine of twice the angle from the horizontal.
            const double sheen = squared > 0 ? (dx * dx - dy * dy) / squared : 1.0;
            const auto shade = static_cast<std::uint32_t>(180 + 60 * sheen);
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
