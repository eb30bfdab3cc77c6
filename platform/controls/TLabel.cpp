#include "platform/controls/TLabel.h"

#include "platform/render/CairoColor.h"
#include "platform/render/TextLayout.h"

TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    font_.OnChange = [this](bool metricsChanged) { FontChanged(metricsChanged); };
}

void TLabel::SetCaption(std::string caption)
{
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    FitToCaption();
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
    if (metricsChanged)
        FitToCaption();
    Invalidate();
}

void TLabel::FitToCaption()
{
    if (!autoSize_)
        return;
    const render::TextSize size = render::MeasureCaption(font_, caption_);
    AdjustSize(size.width, size.height);
}

void TLabel::Paint(cairo_t* cr) const
{
    if (!transparent_) {
        render::SetSourceColor(cr, color_);
        cairo_paint(cr);
    }
    int x = 0;
    if (alignment_ != TAlignment::taLeftJustify) {
        const int textWidth = render::MeasureCaption(font_, caption_).width;
        x = alignment_ == TAlignment::taCenter ? (Width() - textWidth) / 2 : Width() - textWidth;
    }
    render::DrawCaption(cr, font_, caption_, x, 0);
}
