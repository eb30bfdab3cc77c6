#include "platform/codecs/metafile/GdiCanvas.h"

#include "platform/codecs/metafile/GdiCairo.h"

namespace codecs {

void GdiCanvas::SetMix(std::uint32_t mode)
{
    switch (mode) {
    case static_cast<std::uint32_t>(Mix::Xor):
    case static_cast<std::uint32_t>(Mix::Nothing):
    case static_cast<std::uint32_t>(Mix::Copy): state_.mix = static_cast<Mix>(mode); break;
    default:
        state_.mix = Mix::Copy;
        Note("a raster operation other than copy or exclusive-or is drawn as a copy");
        break;
    }
}

// LibreOffice clips a gradient to its shape by drawing the gradient's bands in exclusive-or,
// the shape in black, and the bands in exclusive-or again: outside the shape the two passes
// cancel, inside black takes the bands' colours. GDI does this on the pixels of the screen;
// here what lies under the metafile is unknown, so an untouched pixel counts as black, and
// one that an exclusive-or painted over untouched background becomes untouched again when a
// second one brings it back to black. cairo's own XOR operator composes alpha, not colours,
// so the pixels are changed here, through a mask of what the path covers under the clip.
void GdiCanvas::XorCurrentPath(bool stroke, ColorRef color)
{
    cairo_push_group_with_content(cairo_, CAIRO_CONTENT_ALPHA);
    cairo_set_source_rgba(cairo_, 0, 0, 0, 1);
    if (stroke)
        cairo_stroke(cairo_);
    else
        cairo_fill(cairo_);
    cairo_pattern_t* covered = cairo_pop_group(cairo_);

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* painter = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo_, &matrix);
    cairo_set_matrix(painter, &matrix);
    cairo_set_source(painter, covered);
    cairo_paint(painter);
    cairo_destroy(painter);
    cairo_pattern_destroy(covered);
    cairo_surface_flush(mask);
    cairo_surface_flush(surface_);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        overBudget_ = true;
        return;
    }

    const std::uint32_t colour = OpaquePixel(color) & 0x00FFFFFF;
    xorOverBackground_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    const unsigned char* coverage = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            if (coverage[static_cast<std::ptrdiff_t>(y) * maskStride + x] < 128)
                continue;
            std::uint32_t& pixel = row[x];
            auto flag = xorOverBackground_[static_cast<std::size_t>(y) * width_ + x];
            if (pixel >> 24 == 0) {
                pixel = 0xFF000000u | colour;
                flag = true;
                continue;
            }
            const std::uint32_t mixed = (pixel & 0x00FFFFFF) ^ colour;
            if (flag && mixed == 0) {
                pixel = 0;
                flag = false;
            } else {
                pixel = 0xFF000000u | mixed;
            }
        }
    }
    cairo_surface_mark_dirty(surface_);
    cairo_surface_destroy(mask);
}

}  // namespace codecs
