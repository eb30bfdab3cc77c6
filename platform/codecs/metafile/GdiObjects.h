#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/codecs/image/Image.h"

namespace codecs {

// A colour as GDI stores it, 0x00BBGGRR; the top byte (palette-relative flags) is ignored.
using ColorRef = std::uint32_t;

struct Pen {
    bool visible = true;
    // Width in logical units; a cosmetic pen is always one device pixel wide.
    double width = 0;
    bool cosmetic = true;
    enum class Cap { Round, Square, Flat } cap = Cap::Round;
    enum class Join { Round, Bevel, Miter } join = Join::Round;
    ColorRef color = 0;
    // The lengths of dash and gap, alternately, from the start of each figure; empty for a
    // solid line. They count pixels for a cosmetic pen, the line's width for the standard
    // styles of a wide pen, and logical units for a user style of a wide pen.
    std::vector<double> dashes;
    bool dashesInLogicalUnits = false;
    // A LOGPEN's dashes, which are drawn only while the line is one pixel wide.
    bool dashedOnlyWhenThin = false;
};

// The hatch styles, numbered as in the files.
enum class Hatch { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

struct Brush {
    enum class Kind { Solid, Hatched, Null, Pattern } kind = Kind::Solid;
    ColorRef color = 0xFFFFFF;
    Hatch hatch = Hatch::Horizontal;
    // Decoded pattern bitmap of a pattern brush; shared because saved states copy brushes.
    std::shared_ptr<const Image> pattern;
};

struct Font {
    std::string face;
    // Logical units: negative is the character height, positive the cell height, zero a default.
    double height = 0;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// Palettes, regions and brushes we can't draw still occupy a slot of the object table, so
// that the indexes of later objects stay right; selecting one changes nothing.
struct PlaceholderObject {};

using GdiObject = std::variant<Pen, Brush, Font, PlaceholderObject>;

// The stock objects that EMF records select with an index of 0x80000000 | number.
std::optional<GdiObject> StockObject(std::uint32_t number);

// A pen from the style bits of a LOGPEN (`extended` = false) or of an extended pen, whose
// style also says whether it is cosmetic and gives its end caps and joins. `userDashes` are
// the dash and gap lengths of an extended pen of the user style. Dashes are drawn as the
// desktop drew them: a LOGPEN is dashed only where it is drawn one pixel wide, and a user
// style of no entries, more than 16, or entries that are all zero draws a solid line.
Pen MakePen(std::uint32_t style, double width, ColorRef color, bool extended, std::span<const std::uint32_t> userDashes = {});

// A brush from the fields of a LOGBRUSH. Pattern styles, whose bitmap comes separately, and
// unknown ones give a solid brush of the colour.
Brush MakeBrush(std::uint32_t style, ColorRef color, std::uint32_t hatch);

// A font from the fields of a LOGFONT record. An empty face asks for the default face of the
// family that the pitch-and-family byte names, as the font mapper of the time chose it.
Font MakeFont(std::string face, double height, int escapement, int weight, bool italic, bool underline, bool strikeout,
              std::uint8_t pitchAndFamily);

// Bytes of decoded pixels an object holds, for the budget of the object table.
std::size_t DecodedBytes(const GdiObject& object);

}  // namespace codecs
