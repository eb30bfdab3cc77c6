#include "platform/codecs/metafile/GdiCairo.h"
#include "platform/codecs/metafile/GdiCanvas.h"

namespace codecs {

namespace {

// Whether a ternary raster operation reads the source bitmap: its result then differs
// between source bits 0 and 1.
bool UsesSource(std::uint32_t rop) { return ((rop & 0xCC0000) >> 2) != (rop & 0x330000); }

// There is no destination to combine with here, only transparency. The sprite idiom of the
// time, an AND of a mask followed by an OR (or XOR) of the image, comes out right when the
// pixels that leave the destination unchanged (white under AND, black under OR and XOR) are
// left out and every other pixel is copied.
std::optional<std::uint32_t> UnchangingPixel(std::uint32_t rop)
{
    if (rop == GdiCanvas::kSourceAnd)
        return OpaquePixel(0xFFFFFF);
    if (rop == GdiCanvas::kSourcePaint || rop == GdiCanvas::kSourceInvert)
        return OpaquePixel(0x000000);
    return std::nullopt;
}

void ClearPixels(cairo_surface_t* surface, std::uint32_t unchanging)
{
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if (row[x] == unchanging)
                row[x] = 0;
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace

void GdiCanvas::DrawBitmap(const Image& bitmap, Rect source, Rect destination, std::uint32_t rop)
{
    if (!UsesSource(rop))
        return FillRaster(destination, rop);
    double sourceWidth = source.right - source.left;
    double sourceHeight = source.bottom - source.top;
    if (sourceWidth == 0 || sourceHeight == 0)
        return;
    Outline outline;
    AddRect(outline, destination);
    if (!ChargeOutline(outline, 0))
        return;
    cairo_surface_t* surface = CreateSurface(bitmap);
    if (!surface)
        return;
    if (auto unchanging = UnchangingPixel(rop))
        ClearPixels(surface, *unchanging);

    // The bitmap's source rectangle is stretched onto the destination's corners as they land
    // on the picture, which also mirrors and rotates it with the coordinate spaces.
    Point origin = ToPicture({destination.left, destination.top});
    Point alongX = ToPicture({destination.right, destination.top});
    Point alongY = ToPicture({destination.left, destination.bottom});
    cairo_matrix_t toPicture;
    cairo_matrix_init(&toPicture, (alongX.x - origin.x) / sourceWidth, (alongX.y - origin.y) / sourceWidth,
                      (alongY.x - origin.x) / sourceHeight, (alongY.y - origin.y) / sourceHeight, 0, 0);
    Point shift{toPicture.xx * source.left + toPicture.xy * source.top, toPicture.yx * source.left + toPicture.yy * source.top};
    toPicture.x0 = origin.x - shift.x;
    toPicture.y0 = origin.y - shift.y;
    if (cairo_matrix_invert(&toPicture) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_pattern_set_matrix(pattern, &toPicture);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        AppendToCairo(outline, 0);
        cairo_set_source(cairo_, pattern);
        cairo_fill(cairo_);
        cairo_pattern_destroy(pattern);
    }
    cairo_surface_destroy(surface);
}

void GdiCanvas::FillRaster(Rect destination, std::uint32_t rop)
{
    Outline outline;
    AddRect(outline, destination);
    if (rop == kPatternCopy)
        return FillOutline(outline, true);
    if ((rop != kBlackness && rop != kWhiteness) || !ChargeOutline(outline, 0))
        return;
    AppendToCairo(outline, 0);
    SetSourceColor(cairo_, rop == kBlackness ? 0x000000 : 0xFFFFFF);
    cairo_fill(cairo_);
}

}  // namespace codecs
