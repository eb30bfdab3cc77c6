/*
 * Copies a cairo image surface into a tightly packed RGB picture that no longer depends on the
 * surface.
 */
#include "examples/artwork/Picture.h"

#include <cstring>

namespace sampleart {

Picture PictureFromSurface(cairo_surface_t* surface)
{
    // Finishes pending drawing so that the memory read below is up to date.
    cairo_surface_flush(surface);
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Cairo keeps ARGB32 as one native-endian word per pixel.
            std::uint32_t word = 0;
            // Rows are located by stride, because cairo may pad them beyond width * 4 bytes.
            std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof word);
            picture.At(x, y) = Rgb{static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                   static_cast<std::uint8_t>(word)};
        }
    }
    return picture;
}

}
