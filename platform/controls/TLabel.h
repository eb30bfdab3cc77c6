#pragma once

#include <memory>
#include <string>

#include "platform/controls/TControl.h"
#include "platform/system/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TextLayout.h"

// A line of text from the box's top edge: sized to its caption when auto-sized, else aligned
// in its fixed box and cut off at it.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    // The size the caption takes in the label's font, whether or not the box holds it.
    render::TextSize CaptionSize() const { return Layout().Size(); }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    void Paint(cairo_t* cr) const override;
    bool PaintsWholeBox() const override { return !transparent_; }

private:
    void FontChanged(bool metricsChanged);
    void FitToCaption();
    // Laid out again only when the caption or the font's metrics change, since a
    // highlight changes nothing but the colour.
    const render::CaptionLayout& Layout() const;

    std::string caption_;
    TFont font_;
    bool autoSize_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool transparent_ = false;
    TColor color_ = clBtnFace;
    mutable std::unique_ptr<render::CaptionLayout> layout_;
};
