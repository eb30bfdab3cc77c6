// Decodes every input as the menu shows a picture: as a backdrop (its top-left 600x400) and
// as a button (the centred 76x44 of its box), and checks that a decoded region lies inside
// the picture and is filled, and that a refusal says why.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codecs/jpeg/Jpeg.h"

namespace {

void Check(const codecs::Decoded<codecs::Image>& image)
{
    if (!image) {
        if (image.Reason().empty())
            __builtin_trap();
        return;
    }
    const codecs::PixelRect& region = image->region;
    const bool inside = region.x >= 0 && region.y >= 0 && region.width >= 0 && region.height >= 0 &&
                        region.x + region.width <= image->width && region.y + region.height <= image->height;
    if (!inside || image->pixels.size() != static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);
    Check(codecs::DecodeJpeg(file, [](int, int) { return codecs::PixelRect{0, 0, 600, 400}; }));
    Check(codecs::DecodeJpeg(file, [](int width, int height) {
        return codecs::PixelRect{-((76 - width) / 2), -((44 - height) / 2), 76, 44};
    }));
    return 0;
}
