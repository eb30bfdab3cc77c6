/*
 * Turns the raw string bytes of metafile records into UTF-8. Each decoder walks its bytes up to a
 * zero character, maps them to a code point and hands that to AppendUtf8, which writes the output.
 * Neither reports an error: an empty span gives an empty string.
 */
#include "platform/codecs/metafile/MetafileText.h"

#include <cstdint>

namespace codecs {

namespace {

// Does no range check, so callers replace surrogates first. 0x20AC takes the three-byte case and
// gives E2 82 AC.
void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its five unassigned bytes map to the
// C1 controls, as Windows maps them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::string Utf16ToUtf8(std::span<const std::byte> bytes)
{
    std::string text;
    // An odd last byte is dropped; adding to `i` rather than subtracting from size() keeps an
    // empty span from wrapping.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = std::to_integer<char32_t>(bytes[i]) | (std::to_integer<char32_t>(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            char32_t low = std::to_integer<char32_t>(bytes[i + 2]) | (std::to_integer<char32_t>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Passes over the low half, which would otherwise come round again as a lone
                // surrogate.
                i += 2;
                continue;
            }
        }
        // A high surrogate without its partner uses up only itself, so the unit after it is still
        // decoded.
        AppendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    return text;
}

std::string AnsiToUtf8(std::span<const std::byte> bytes)
{
    std::string text;
    for (std::byte byte : bytes) {
        auto code = std::to_integer<char32_t>(byte);
        if (code == 0)
            break;
        AppendUtf8(text, code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code);
    }
    return text;
}

}  // namespace codecs
