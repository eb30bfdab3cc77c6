#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/metafile/Metafile.h"
#include "tests/fuzz/FuzzPictureViews.h"

// Both kinds go through the one entry point: the fuzzer finds its way from the EMF and WMF
// seeds into either player, and into the refusal of everything else. Each input is played as
// the menu shows a picture: as a backdrop and as a button.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = std::as_bytes(std::span(data, size));
    for (const auto view : fuzzviews::kViews)
        fuzzviews::Check<codecs::Image>(codecs::RenderMetafile(file, view), fuzzviews::Itself, view);
    return 0;
}
