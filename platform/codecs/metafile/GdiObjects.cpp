#include "platform/codecs/metafile/GdiObjects.h"

#include <algorithm>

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

// The dash styles, numbered as in the files.
constexpr std::uint32_t kDash = 1;
constexpr std::uint32_t kDot = 2;
constexpr std::uint32_t kDashDot = 3;
constexpr std::uint32_t kDashDotDot = 4;
constexpr std::uint32_t kUserStyle = 7;
constexpr std::uint32_t kAlternate = 8;
// The desktop takes no more dash entries than this for a user style.
constexpr std::size_t kMaxUserDashes = 16;

// Dash and gap lengths of a pen style: for a cosmetic pen in pixels, for a wide pen in
// units of its width, as the desktop drew them; a user style gives its own.
std::vector<double> Dashes(std::uint32_t style, bool cosmetic, std::span<const std::uint32_t> userDashes)
{
    switch (style) {
    case kDash: return cosmetic ? std::vector<double>{18, 6} : std::vector<double>{3, 1};
    case kDot: return cosmetic ? std::vector<double>{3, 3} : std::vector<double>{1, 1};
    case kDashDot: return cosmetic ? std::vector<double>{9, 6, 3, 6} : std::vector<double>{3, 1, 1, 1};
    case kDashDotDot: return cosmetic ? std::vector<double>{9, 3, 3, 3, 3, 3} : std::vector<double>{3, 1, 1, 1, 1, 1};
    case kAlternate: return cosmetic ? std::vector<double>{1, 1} : std::vector<double>{};
    case kUserStyle:
        if (userDashes.empty() || userDashes.size() > kMaxUserDashes ||
            std::all_of(userDashes.begin(), userDashes.end(), [](std::uint32_t length) { return length == 0; }))
            return {};
        return {userDashes.begin(), userDashes.end()};
    default: return {};
    }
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

Pen MakePen(std::uint32_t style, double width, ColorRef color, bool extended, std::span<const std::uint32_t> userDashes)
{
    constexpr std::uint32_t kNullStyle = 5;
    constexpr std::uint32_t kGeometric = 0x10000;
    Pen pen;
    pen.visible = (style & 0xF) != kNullStyle;
    pen.color = color;
    pen.width = width;
    // A LOGPEN of width 0 is one pixel wide whatever the mapping; an extended pen says so.
    pen.cosmetic = extended ? (style & 0xF0000) != kGeometric : !(width > 0);
    // Only extended pens have a user style; a LOGPEN is dashed only as a thin line, and its
    // dashes are those of a cosmetic pen.
    pen.dashedOnlyWhenThin = !extended;
    pen.dashes = Dashes(style & 0xF, pen.cosmetic || !extended, extended ? userDashes : std::span<const std::uint32_t>{});
    pen.dashesInLogicalUnits = (style & 0xF) == kUserStyle && !pen.cosmetic;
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
