#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/metafile/Metafile.h"

// Both kinds go through the one entry point: the fuzzer finds its way from the EMF and WMF
// seeds into either player, and into the refusal of everything else.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A refusal always says why: the lint prints it.
    const auto decoded = codecs::RenderMetafile(std::as_bytes(std::span(data, size)));
    if (!decoded && decoded.Reason().empty())
        __builtin_trap();
    return 0;
}
