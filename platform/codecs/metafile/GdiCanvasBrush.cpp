#include "platform/codecs/metafile/GdiCairo.h"
#include "platform/codecs/metafile/GdiCanvas.h"

namespace codecs {

namespace {

// Whether a pixel of the 8 × 8 hatch cell belongs to a line of the pattern.
bool OnHatch(Hatch hatch, int x, int y)
{
    switch (hatch) {
    case Hatch::Horizontal: return y == 7;
    case Hatch::Vertical: return x == 7;
    case Hatch::ForwardDiagonal: return x == y;
    case Hatch::BackwardDiagonal: return x + y == 7;
    case Hatch::Cross: return x == 7 || y == 7;
    case Hatch::DiagonalCross: return x == y || x + y == 7;
    }
    return false;
}

// Hatches and patterns repeat from the picture's origin, as brushes did from the device's;
// `origin` is where the canvas lies on the picture.
void UseRepeatingSource(cairo_t* cairo, cairo_surface_t* surface, const PixelRect& origin)
{
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, origin.x, origin.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cairo, pattern);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void GdiCanvas::SetBrushSource()
{
    const Brush& brush = state_.brush;
    SetSourceColor(cairo_, brush.color);
    cairo_surface_t* surface = nullptr;
    if (brush.kind == Brush::Kind::Pattern && brush.pattern) {
        surface = CreateSurface(*brush.pattern);
    } else if (brush.kind == Brush::Kind::Hatched) {
        // The gaps between the lines show the background colour only in opaque background mode.
        Image cell;
        cell.width = cell.height = cell.region.width = cell.region.height = 8;
        cell.pixels.resize(64);
        std::uint32_t gap = state_.opaqueBackground ? OpaquePixel(state_.backgroundColor) : 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                cell.pixels[static_cast<std::size_t>(y * 8 + x)] = OnHatch(brush.hatch, x, y) ? OpaquePixel(brush.color) : gap;
        surface = CreateSurface(cell);
    }
    if (surface) {
        UseRepeatingSource(cairo_, surface, region_);
        cairo_surface_destroy(surface);
    }
}

}  // namespace codecs
