// Feeds arbitrary bytes to the icon reader (its directory, bitmap images and PNG images) as
// the menu shows an icon: as a backdrop and as a button.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/dib/Ico.h"
#include "tests/fuzz/FuzzPictureViews.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = std::as_bytes(std::span(data, size));
    for (const auto view : fuzzviews::kViews)
        fuzzviews::Check<codecs::Image>(codecs::DecodeIco(file, view), fuzzviews::Itself, view);
    return 0;
}
