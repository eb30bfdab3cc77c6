#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

namespace sampleart {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// An opaque picture, top row first, as every writer here consumes it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Takes the colours of an opaque cairo image surface; any alpha left in it is ignored,
// so callers paint an opaque ground first.
Picture PictureFromSurface(cairo_surface_t* surface);

}
