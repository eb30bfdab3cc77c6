// Feeds arbitrary bytes to the icon reader: its directory, bitmap images and PNG images.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/dib/Ico.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A refusal always says why: the lint prints it.
    const auto decoded = codecs::DecodeIco(std::as_bytes(std::span(data, size)));
    if (!decoded && decoded.Reason().empty())
        __builtin_trap();
    return 0;
}
