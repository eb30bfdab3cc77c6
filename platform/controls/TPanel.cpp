/*
 * Fills a panel with one colour and asks for a repaint only when that colour changes.
 */
#include "platform/controls/TPanel.h"

#include "platform/graphics/CairoColor.h"

void TPanel::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Invalidate();
}

void TPanel::Paint(cairo_t* cr) const
{
    render::SetSourceColor(cr, color_);
    cairo_paint(cr);
}
