#include "platform/system/SysUtils.h"

#include "platform/system/HexDigit.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// One or more hexadecimal digits holding at most 32 bits; leading zeros never count
// against that limit.
std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        auto digit = HexDigitValue(c);
        if (!digit || value > 0x0FFFFFFFu) {
            return std::nullopt;
        }
        value = (value << 4) | *digit;
    }
    // The 32 bits are a two's-complement number: FFFFFFFF is -1.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    // The magnitude of -2147483648 is one more than the largest positive value.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    // Only the space is skipped, and only in front: a tab or a trailing blank makes the
    // text invalid.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '+' || text.front() == '-') {
        // A sign is only ever followed by decimal digits, so "-0x10" and "-$10" fail there.
        return ParseDecimal(text.substr(1), text.front() == '-');
    }
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
        return ParseHex(text.substr(1));
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ParseHex(text.substr(2));
    }
    return ParseDecimal(text, false);
}

}  // namespace

std::int32_t StrToInt(const std::string& text)
{
    if (auto value = ParseInteger(text)) {
        return *value;
    }
    throw EConvertError("'" + text + "' is not a valid integer value");
}
