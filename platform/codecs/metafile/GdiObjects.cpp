#include "platform/codecs/metafile/GdiObjects.h"

namespace codecs {

namespace {

Brush SolidBrush(ColorRef color)
{
    Brush brush;
    brush.color = color;
    return brush;
}

Pen CosmeticPen(ColorRef color)
{
    Pen pen;
    pen.color = color;
    return pen;
}

}  // namespace

std::optional<GdiObject> StockObject(std::uint32_t number)
{
    switch (number) {
    case 0: return SolidBrush(0xFFFFFF);  // WHITE_BRUSH
    case 1: return SolidBrush(0xC0C0C0);  // LTGRAY_BRUSH
    case 2: return SolidBrush(0x808080);  // GRAY_BRUSH
    case 3: return SolidBrush(0x404040);  // DKGRAY_BRUSH
    case 4: return SolidBrush(0x000000);  // BLACK_BRUSH
    case 5: {                             // NULL_BRUSH
        Brush brush;
        brush.kind = Brush::Kind::Null;
        return brush;
    }
    case 6: return CosmeticPen(0xFFFFFF);  // WHITE_PEN
    case 7: return CosmeticPen(0x000000);  // BLACK_PEN
    case 8: {                              // NULL_PEN
        Pen pen;
        pen.visible = false;
        return pen;
    }
    case 10: case 11: case 16:  // the fixed-pitch system fonts
        return Font{.face = "Courier New"};
    case 12: case 13: case 14: case 17:  // the proportional system fonts
        return Font{.face = "Arial"};
    case 18: return SolidBrush(0xFFFFFF);  // DC_BRUSH, at its default colour
    case 19: return CosmeticPen(0x000000); // DC_PEN, at its default colour
    default: return std::nullopt;          // DEFAULT_PALETTE and unknown numbers
    }
}

Pen MakePen(std::uint32_t style, double width, ColorRef color, bool extended)
{
    constexpr std::uint32_t kNullStyle = 5;
    constexpr std::uint32_t kGeometric = 0x10000;
    Pen pen;
    pen.visible = (style & 0xF) != kNullStyle;
    pen.color = color;
    pen.width = width;
    // A LOGPEN of width 0 is one pixel wide whatever the mapping; an extended pen says so.
    pen.cosmetic = extended ? (style & 0xF0000) != kGeometric : !(width > 0);
    if (extended && !pen.cosmetic) {
        std::uint32_t cap = (style >> 8) & 0xF;
        std::uint32_t join = (style >> 12) & 0xF;
        pen.cap = cap == 1 ? Pen::Cap::Square : cap == 2 ? Pen::Cap::Flat : Pen::Cap::Round;
        pen.join = join == 1 ? Pen::Join::Bevel : join == 2 ? Pen::Join::Miter : Pen::Join::Round;
    }
    return pen;
}

Brush MakeBrush(std::uint32_t style, ColorRef color, std::uint32_t hatch)
{
    constexpr std::uint32_t kNullStyle = 1;
    constexpr std::uint32_t kHatchedStyle = 2;
    Brush brush;
    brush.color = color;
    if (style == kNullStyle) {
        brush.kind = Brush::Kind::Null;
    } else if (style == kHatchedStyle && hatch <= static_cast<std::uint32_t>(Hatch::DiagonalCross)) {
        brush.kind = Brush::Kind::Hatched;
        brush.hatch = static_cast<Hatch>(hatch);
    }
    return brush;
}

Font MakeFont(std::string face, double height, int escapement, int weight, bool italic, bool underline, bool strikeout,
              std::uint8_t pitchAndFamily)
{
    if (face.empty()) {
        switch (pitchAndFamily & 0xF0) {
        case 0x10: face = "Times New Roman"; break;  // FF_ROMAN
        case 0x30: face = "Courier New"; break;      // FF_MODERN
        default: face = "Arial"; break;
        }
    }
    return Font{std::move(face), height, escapement, weight, italic, underline, strikeout};
}

std::size_t DecodedBytes(const GdiObject& object)
{
    const auto* brush = std::get_if<Brush>(&object);
    if (!brush || !brush->pattern)
        return 0;
    return brush->pattern->pixels.size() * sizeof(std::uint32_t);
}

}  // namespace codecs
