// Feeds arbitrary bytes to the icon reader: its directory, bitmap images and PNG images.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/dib/Ico.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    codecs::DecodeIco(std::as_bytes(std::span(data, size)));
    return 0;
}
