/*
 * Bridges GDI values to cairo: bounds coordinates, reorders colour bytes and copies decoded pixels
 * into a surface that the caller must destroy.
 */
#include "platform/codecs/metafile/GdiCairo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace codecs {

double ClampCoordinate(double value)
{
    // Must come before the clamp, whose comparisons are all false for not-a-number and would let
    // it through.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

Point ClampPoint(Point point) { return {ClampCoordinate(point.x), ClampCoordinate(point.y)}; }

void SetSourceColor(cairo_t* cairo, ColorRef color)
{
    cairo_set_source_rgb(cairo, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

std::uint32_t OpaquePixel(ColorRef color)
{
    // Red sits in a ColorRef's low byte but in bits 16 to 23 here, so red and blue swap:
    // 0x00336699 becomes 0xFF996633.
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

cairo_surface_t* CreateSurface(const Image& image)
{
    int width = image.region.width;
    int height = image.region.height;
    if (width <= 0 || height <= 0 || image.pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Even a failed cairo surface is an object that has to be released.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride may exceed width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<std::size_t>(y) * stride, &image.pixels[static_cast<std::size_t>(y) * width], static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace codecs
