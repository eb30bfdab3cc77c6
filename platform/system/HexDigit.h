#pragma once

#include <optional>

// The value of one hexadecimal digit (0-9, A-F, a-f), or nothing for any other character.
// Integer settings and colour settings both read their digits with it.
constexpr std::optional<unsigned> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}
