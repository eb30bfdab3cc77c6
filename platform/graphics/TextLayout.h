#pragma once

#include <string>

#include "platform/graphics/TFont.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace render {

struct TextSize {
    int width = 0;
    int height = 0;
};

// A caption as shown: "&" is dropped and underlines the character after it, "&&" shows one
// ampersand.
struct AcceleratedText {
    std::string text;
    int underlinedByte = -1;  // byte offset in text of the underlined character, or -1
};
AcceleratedText StripAccelerators(const std::string& caption);

struct FontContext;

// A caption laid out once in a font, for the controls that measure and draw it often. The
// colour is not part of the layout: it is given at each draw.
class CaptionLayout {
public:
    CaptionLayout(const TFont& font, const std::string& caption);
    ~CaptionLayout();
    CaptionLayout(const CaptionLayout&) = delete;
    CaptionLayout& operator=(const CaptionLayout&) = delete;

    // As MeasureCaption.
    TextSize Size() const { return size_; }
    void Draw(cairo_t* cr, TColor color, int x, int y) const;

private:
    FontContext* context_ = nullptr;  // of the font, for a caption that shows something
    PangoLayout* layout_ = nullptr;   // null for a caption that shows nothing
    mutable cairo_surface_t* mask_ = nullptr;
    mutable int maskX_ = 0;
    mutable int maskY_ = 0;
    TextSize size_;
};

// Starts the font system without waiting for it: it reads the font configuration on a
// thread of its own, so the first caption measured waits only for what is left of that.
// Once per process; later calls do nothing.
void StartFonts();

// Loads what text in this font needs (its files, its metrics), so that the first caption in
// it is measured at once. Any thread may load a font while another measures in another.
void PrepareFont(const TFont& font);

// The size a label takes for its caption in this font. An empty caption (or a lone "&")
// measures as one blank, so an auto-sized label never collapses to nothing.
TextSize MeasureCaption(const TFont& font, const std::string& caption);

// Plain text (no accelerators), for tooltips.
TextSize MeasureText(const TFont& font, const std::string& text);
void DrawText(cairo_t* cr, const TFont& font, const std::string& text, int x, int y);

}  // namespace render
