#include "settings/ColorValue.h"

#include <cstdint>

#include "platform/system/HexDigit.h"

TColor ColorFromSetting(const std::string& value)
{
    std::uint64_t number = 0;
    for (char c : value) {
        const auto digit = HexDigitValue(c);
        if (!digit) {
            break;
        }
        // Saturates instead of wrapping; leading zeros keep the number at 0 and so never
        // bring it near the limit.
        number = (number << 4) | *digit;
        if (number > 0xFFFFFFFFu) {
            return 0xFFFFFFFFu;
        }
    }
    return static_cast<TColor>(number);
}
