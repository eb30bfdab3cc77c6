/*
 * Chooses a decoding from the first bytes and turns the rest into UTF-8. The marks are tested
 * before the validity check, because a UTF-8 mark is itself valid UTF-8 and would otherwise stay
 * in front of the first line, hiding a "[" there from the profile parser. Legacy decoding comes
 * last, for unmarked bytes that are not valid UTF-8.
 */
#include "settings/TextDecoding.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/system/ByteReader.h"
#include "platform/system/LegacyCodePage.h"
#include "platform/system/Utf8.h"

namespace {

enum class Endian { Little, Big };

bool StartsWith(std::span<const std::byte> bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < mark.size()) {
        return false;
    }
    std::size_t index = 0;
    for (unsigned char expected : mark) {
        if (bytes[index++] != std::byte{expected}) {
            return false;
        }
    }
    return true;
}

std::uint16_t ReadCodeUnit(ByteReader& reader, Endian endian)
{
    // Two statements fix the order of the reads; within one expression the compiler could call U8
    // in either order.
    const std::uint16_t first = reader.U8();
    const std::uint16_t second = reader.U8();
    return endian == Endian::Little ? static_cast<std::uint16_t>(first | (second << 8))
                                    : static_cast<std::uint16_t>((first << 8) | second);
}

bool IsHighSurrogate(std::uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A lone surrogate, and an odd byte left at the end, each become U+FFFD.
std::string DecodeUtf16(std::span<const std::byte> bytes, Endian endian)
{
    ByteReader reader(bytes);
    std::string text;
    // One byte per code unit is enough for ASCII; other text makes the string grow.
    text.reserve(bytes.size() / 2);
    while (reader.Remaining() >= 2) {
        const std::uint16_t unit = ReadCodeUnit(reader, endian);
        // A high surrogate with fewer than two bytes after it cannot form a pair and falls through
        // to the replacement below.
        if (IsHighSurrogate(unit) && reader.Remaining() >= 2) {
            const std::size_t afterHigh = reader.Position();
            const std::uint16_t next = ReadCodeUnit(reader, endian);
            if (IsLowSurrogate(next)) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(text, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (next - 0xDC00));
                continue;
            }
            // Not a pair: the next unit is read again as a character of its own.
            reader.Seek(afterHigh);
        }
        // AppendUtf8 turns any surrogate left here into U+FFFD.
        AppendUtf8(text, unit);
    }
    if (reader.Remaining() != 0) {
        AppendUtf8(text, U'\uFFFD');
    }
    return text;
}

// The view borrows the bytes, so they must outlive it.
std::string_view AsText(std::span<const std::byte> bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::string DecodeSettingsText(std::span<const std::byte> bytes, unsigned legacyCodePage)
{
    if (StartsWith(bytes, {0xFF, 0xFE})) {
        return DecodeUtf16(bytes.subspan(2), Endian::Little);
    }
    if (StartsWith(bytes, {0xFE, 0xFF})) {
        return DecodeUtf16(bytes.subspan(2), Endian::Big);
    }
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        return RepairUtf8(AsText(bytes.subspan(3)));
    }
    const std::string_view text = AsText(bytes);
    // Plain ASCII passes here too, so the code page matters only for text with other bytes.
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    return DecodeLegacyText(text, legacyCodePage);
}

std::string DecodeSettingsText(std::span<const std::byte> bytes)
{
    return DecodeSettingsText(bytes, LegacyCodePageOfUser());
}
