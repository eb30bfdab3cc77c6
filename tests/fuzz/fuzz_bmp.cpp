// Feeds arbitrary bytes to the BMP reader, and so to the bitmap decoder behind it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/dib/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    codecs::DecodeBmp(std::as_bytes(std::span(data, size)));
    return 0;
}
