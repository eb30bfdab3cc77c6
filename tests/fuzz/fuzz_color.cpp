// Colour settings are any text from the medium; the conversion must never fail and must
// agree with reading the leading hexadecimal digits the standard library's way.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "settings/ColorValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    std::uint32_t expected = 0;
    // from_chars takes no sign and no prefix, just as the colour rule.
    const auto result = std::from_chars(value.data(), value.data() + value.size(), expected, 16);
    if (result.ec == std::errc::result_out_of_range) {
        expected = 0xFFFFFFFF;
    } else if (result.ec != std::errc{}) {
        expected = 0;
    }
    if (ColorFromSetting(value) != expected) {
        std::abort();
    }
    return 0;
}
