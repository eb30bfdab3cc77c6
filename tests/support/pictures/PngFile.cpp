/*
 * Decodes a PNG through cairo into a plain array of colours without alpha, row by row from the
 * top.
 */
#include "tests/support/pictures/PngFile.h"

#include <cairo.h>

std::vector<std::uint32_t> ReadPng(const std::filesystem::path& path, int& width, int& height)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    std::vector<std::uint32_t> pixels;
    width = height = 0;
    // A failed load still gives a surface, one with an error status, which is destroyed like any
    // other. A8 is left out because the loop reads four bytes per pixel.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_format(surface) != CAIRO_FORMAT_A8) {
        cairo_surface_flush(surface);
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(surface);
    return pixels;
}
