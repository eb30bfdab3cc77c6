#include "platform/gtk/TooltipPopup.h"

#include <gdk/gdk.h>

#include "platform/graphics/CairoColor.h"
#include "platform/graphics/TextLayout.h"

namespace {

constexpr int kBorder = 1;
constexpr int kPadding = 3;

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

void TooltipPopup::Show(const std::string& text, GdkWindow* parent, const GdkRectangle& pointer)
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
        // Without a parent a Wayland compositor can only make a temporary window a top-level
        // of its own, placed and focused like any other.
        gdk_window_set_transient_for(window_, parent);
    }
    text_ = text;
    const render::TextSize size = render::MeasureText(font_, text_);
    gdk_window_resize(window_, size.width + 2 * (kBorder + kPadding), size.height + 2 * (kBorder + kPadding));
    // Below the pointer's picture, flipped above it where the monitor ends: on Wayland only
    // the compositor knows where the window is, so the rule goes to it as it stands.
    gdk_window_move_to_rect(window_, &pointer, GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST,
                            static_cast<GdkAnchorHints>(GDK_ANCHOR_FLIP_Y | GDK_ANCHOR_SLIDE), 0, 0);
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
