// Decodes every input as the menu shows a picture: as a backdrop (its top-left 600x400) and
// as a button (the centred 76x44 of its box), and checks that the decoded region is exactly
// the visible part and is filled, and that a refusal says why.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/jpeg/Jpeg.h"
#include "tests/fuzz/FuzzPictureViews.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = std::as_bytes(std::span(data, size));
    for (const auto view : fuzzviews::kViews)
        fuzzviews::Check<codecs::Image>(codecs::DecodeJpeg(file, view), fuzzviews::Itself, view);
    return 0;
}
