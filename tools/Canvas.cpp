/*
 * Draws graphics and captions into an in-memory cairo image and reads single pixels back, with a
 * translation mapping window coordinates onto the image.
 */
#include "tools/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "platform/graphics/TextLayout.h"

Canvas::Canvas(const TRect& area) : area_(area)
{
    // An empty area still gets a surface of one pixel, so width and height are at least 1.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, area.Width()), std::max(1, area.Height()));
    cr_ = cairo_create(surface_);
    cairo_translate(cr_, -area.left, -area.top);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::DrawGraphic(const TGraphic& graphic, int x, int y, const TRect& clip, bool transparent)
{
    // Transparency is set on a copy, as the caller's graphic is const and must keep its own
    // setting.
    const std::unique_ptr<TGraphic> copy = graphic.Clone();
    copy->SetTransparent(transparent && copy->HonoursTransparent());
    cairo_save(cr_);
    cairo_rectangle(cr_, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr_);
    copy->Draw(cr_, x, y);
    cairo_restore(cr_);
}

void Canvas::DrawCaption(const TFont& font, const std::string& caption, int x, int y, const TRect& clip)
{
    const render::CaptionLayout layout(font, caption);
    cairo_save(cr_);
    cairo_rectangle(cr_, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr_);
    layout.Draw(cr_, font.Color(), x, y);
    cairo_restore(cr_);
}

std::uint32_t Canvas::At(int x, int y) const
{
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rows are stride bytes apart, so the row is found in bytes before pixels are indexed. With
    // area.top 100, y 103 is row 3. There is no bounds check.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y - area_.top) * stride);
    return row[x - area_.left];
}
