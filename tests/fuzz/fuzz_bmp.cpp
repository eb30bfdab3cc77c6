// Feeds arbitrary bytes to the BMP reader, and so to the bitmap decoder behind it, as the menu
// shows a bitmap: as a backdrop and as a button.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/dib/Bmp.h"
#include "tests/fuzz/FuzzPictureViews.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = std::as_bytes(std::span(data, size));
    for (const auto view : fuzzviews::kViews)
        fuzzviews::Check<codecs::DecodedBitmap>(
            codecs::DecodeBmp(file, view), [](const codecs::DecodedBitmap& bitmap) -> const codecs::Image& { return bitmap.image; },
            view);
    return 0;
}
