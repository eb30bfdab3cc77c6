#include "platform/gtk/TooltipPopup.h"

#include <gdk/gdk.h>

#include <algorithm>

#include "platform/graphics/CairoColor.h"
#include "platform/graphics/TextLayout.h"

namespace {

constexpr int kBorder = 1;
constexpr int kPadding = 3;

// The start of the span of `size` pixels placed at `wanted`, pushed inside
// [areaStart, areaStart + areaSize) where it fits, else to the area's start.
int KeepInside(int wanted, int size, int areaStart, int areaSize)
{
    return std::max(areaStart, std::min(wanted, areaStart + areaSize - size));
}

}  // namespace

TooltipPopup::TooltipPopup(GdkDisplay* display) : display_(display)
{
    font_.SetName("Arial");
    font_.SetHeight(12);
    font_.SetColor(clInfoText);
}

TooltipPopup::~TooltipPopup()
{
    if (window_)
        gdk_window_destroy(window_);
}

void TooltipPopup::Show(const std::string& text, int x, int y)
{
    if (!window_) {
        GdkWindowAttr attributes{};
        attributes.window_type = GDK_WINDOW_TEMP;
        attributes.wclass = GDK_INPUT_OUTPUT;
        attributes.width = 1;
        attributes.height = 1;
        attributes.event_mask = GDK_EXPOSURE_MASK;
        attributes.type_hint = GDK_WINDOW_TYPE_HINT_TOOLTIP;
        GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display_));
        window_ = gdk_window_new(root, &attributes, GDK_WA_TYPE_HINT);
    }
    text_ = text;
    const render::TextSize size = render::MeasureText(font_, text_);
    const int width = size.width + 2 * (kBorder + kPadding);
    const int height = size.height + 2 * (kBorder + kPadding);
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(display_, x, y)) {
        GdkRectangle area;
        gdk_monitor_get_geometry(monitor, &area);
        x = KeepInside(x, width, area.x, area.width);
        y = KeepInside(y, height, area.y, area.height);
    }
    gdk_window_move_resize(window_, x, y, width, height);
    gdk_window_invalidate_rect(window_, nullptr, FALSE);
    gdk_window_show(window_);
    gdk_display_flush(display_);
}

void TooltipPopup::Hide()
{
    if (window_) {
        gdk_window_hide(window_);
        gdk_display_flush(display_);
    }
}

void TooltipPopup::Paint(const cairo_region_t* region)
{
    GdkDrawingContext* context = gdk_window_begin_draw_frame(window_, region);
    cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
    const int width = gdk_window_get_width(window_);
    const int height = gdk_window_get_height(window_);
    render::SetSourceColor(cr, clInfoText);
    cairo_paint(cr);
    render::SetSourceColor(cr, clInfoBk);
    cairo_rectangle(cr, kBorder, kBorder, width - 2 * kBorder, height - 2 * kBorder);
    cairo_fill(cr);
    render::DrawText(cr, font_, text_, kBorder + kPadding, kBorder + kPadding);
    gdk_window_end_draw_frame(window_, context);
}
