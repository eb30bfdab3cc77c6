#pragma once

#include <string>

#include "platform/graphics/TFont.h"

typedef struct _cairo cairo_t;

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

// The size a label takes for its caption in this font. An empty caption (or a lone "&")
// measures as one blank, so an auto-sized label never collapses to nothing.
TextSize MeasureCaption(const TFont& font, const std::string& caption);

// Draws the caption with the top-left corner of its line box at (x, y).
void DrawCaption(cairo_t* cr, const TFont& font, const std::string& caption, int x, int y);

// Plain text (no accelerators), for tooltips.
TextSize MeasureText(const TFont& font, const std::string& text);
void DrawText(cairo_t* cr, const TFont& font, const std::string& text, int x, int y);

}  // namespace render
