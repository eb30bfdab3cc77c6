/*
 * Draws a caption from a cached layout and, when auto-sized, fits the box to it. A new caption or
 * changed font metrics drop the cache, FitToCaption then measures through Layout, which rebuilds
 * it, and a repaint follows. Without auto-size the rebuild waits until something asks for the
 * layout.
 */
#include "platform/controls/TLabel.h"

#include "platform/graphics/CairoColor.h"
#include "platform/graphics/TextLayout.h"

TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    font_.OnChange = [this](bool metricsChanged) { FontChanged(metricsChanged); };
}

void TLabel::SetCaption(std::string caption)
{
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    // Assistive tools read the text as it is shown.
    SetAccessibleName(render::StripAccelerators(caption_).text);
    // Must precede FitToCaption, which would otherwise measure the old text.
    layout_.reset();
    FitToCaption();
    // Needed even after fitting, since AdjustSize skips the repaint when the new text has the same
    // size.
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    FitToCaption();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    Invalidate();
}

void TLabel::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    if (!transparent_)
        Invalidate();
}

void TLabel::FontChanged(bool metricsChanged)
{
    if (metricsChanged) {
        layout_.reset();
        FitToCaption();
    }
    Invalidate();
}

void TLabel::FitToCaption()
{
    if (!autoSize_)
        return;
    const render::TextSize size = Layout().Size();
    AdjustSize(size.width, size.height);
}

const render::CaptionLayout& TLabel::Layout() const
{
    if (!layout_)
        layout_ = std::make_unique<render::CaptionLayout>(font_, caption_);
    return *layout_;
}

void TLabel::Paint(cairo_t* cr) const
{
    if (!transparent_) {
        render::SetSourceColor(cr, color_);
        cairo_paint(cr);
    }
    const render::CaptionLayout& layout = Layout();
    int x = 0;
    if (alignment_ != TAlignment::taLeftJustify) {
        const int textWidth = layout.Size().width;
        // Text 40 wide in a box of 100 starts at 30 centred or 60 right-aligned; at 140 wide it
        // starts at -20 or -40, losing its left end.
        x = alignment_ == TAlignment::taCenter ? (Width() - textWidth) / 2 : Width() - textWidth;
    }
    layout.Draw(cr, font_.Color(), x, 0);
}
