#include "platform/system/Windows1252.h"

#include <array>

#include "platform/system/Utf8.h"


namespace {

// 0x80 to 0x9F; every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> kHighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

}  // namespace

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        // ASCII stays as it is: copy each run of it at once.
        std::size_t end = position;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) {
            ++end;
        }
        text.append(bytes.substr(position, end - position));
        if (end == bytes.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes[end]);
        AppendUtf8(text, byte <= 0x9F ? kHighControlRange[byte - 0x80] : char32_t{byte});
        position = end + 1;
    }
    return text;
}

