// Feeds arbitrary bytes to the BMP reader, and so to the bitmap decoder behind it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/dib/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A refusal always says why: the lint prints it.
    const auto decoded = codecs::DecodeBmp(std::as_bytes(std::span(data, size)));
    if (!decoded && decoded.Reason().empty())
        __builtin_trap();
    return 0;
}
