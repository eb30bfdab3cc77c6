/*
 * Answers colour questions about a captured rectangle whose pixels lie row by row, with Count
 * asking At for each position.
 */
#include "tests/e2e/Screenshot.h"

#include <cstddef>
#include <utility>

Screenshot::Screenshot(int left, int top, int width, int height, std::vector<std::uint32_t> pixels)
    : left_(left), top_(top), width_(width), height_(height), pixels_(std::move(pixels))
{
}

std::uint32_t Screenshot::At(int x, int y) const
{
    x -= left_;
    y -= top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0xFFFFFFFF;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

int Screenshot::Count(std::uint32_t rgb, int x, int y, int width, int height) const
{
    int count = 0;
    // Positions outside the capture read as 0xFFFFFFFF, which no 0xRRGGBB colour equals, so they
    // add nothing.
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            count += At(column, row) == rgb ? 1 : 0;
    }
    return count;
}
