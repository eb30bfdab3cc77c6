#include "platform/codecs/metafile/GdiCanvas.h"

#include <algorithm>
#include <cmath>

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
    // Only the pixels the path can cover are looked at: LibreOffice draws a gradient as
    // dozens of bands, each twice.
    double left = 0, top = 0, right = 0, bottom = 0;
    if (stroke)
        cairo_stroke_extents(cairo_, &left, &top, &right, &bottom);
    else
        cairo_fill_extents(cairo_, &left, &top, &right, &bottom);
    double xs[] = {left, right, left, right};
    double ys[] = {top, top, bottom, bottom};
    for (int corner = 0; corner < 4; ++corner)
        cairo_user_to_device(cairo_, &xs[corner], &ys[corner]);
    // Clamped before the conversion, so that no coordinate out of an int's range is converted.
    const auto toPixel = [](double value, int limit) {
        return std::isfinite(value) ? static_cast<int>(std::clamp(value, 0.0, double(limit))) : 0;
    };
    const int x0 = toPixel(std::floor(*std::min_element(xs, xs + 4)), width_);
    const int y0 = toPixel(std::floor(*std::min_element(ys, ys + 4)), height_);
    const int x1 = toPixel(std::ceil(*std::max_element(xs, xs + 4)), width_);
    const int y1 = toPixel(std::ceil(*std::max_element(ys, ys + 4)), height_);

    cairo_push_group_with_content(cairo_, CAIRO_CONTENT_ALPHA);
    cairo_set_source_rgba(cairo_, 0, 0, 0, 1);
    if (stroke)
        cairo_stroke(cairo_);
    else
        cairo_fill(cairo_);
    cairo_pattern_t* covered = cairo_pop_group(cairo_);
    if (x1 <= x0 || y1 <= y0) {
        cairo_pattern_destroy(covered);
        return;
    }

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_t* painter = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo_, &matrix);
    matrix.x0 -= x0;
    matrix.y0 -= y0;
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
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const unsigned char* covers = coverage + static_cast<std::ptrdiff_t>(y - y0) * maskStride - x0;
        for (int x = x0; x < x1; ++x) {
            if (covers[x] < 128)
                continue;
            std::uint32_t& pixel = row[x];
            std::uint8_t& flag = xorOverBackground_[static_cast<std::size_t>(y) * width_ + x];
            if (pixel >> 24 == 0) {
                pixel = 0xFF000000u | colour;
                flag = 1;
                continue;
            }
            const std::uint32_t mixed = (pixel & 0x00FFFFFF) ^ colour;
            if (flag && mixed == 0) {
                pixel = 0;
                flag = 0;
            } else {
                pixel = 0xFF000000u | mixed;
            }
        }
    }
    cairo_surface_mark_dirty(surface_);
    cairo_surface_destroy(mask);
}

}  // namespace codecs
