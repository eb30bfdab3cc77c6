// Integer settings are any text of up to 63 characters from the medium.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/system/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = StrToInt(text);
        // Whatever is accepted converts back to the same number through its decimal form.
        if (StrToInt(std::to_string(value)) != value) {
            std::abort();
        }
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid integer value") {
            std::abort();
        }
    }
    return 0;
}
