#include "platform/codecs/dib/Dib.h"

#include "platform/codecs/dib/DibFormat.h"
#include "platform/codecs/dib/DibPixels.h"
#include "platform/codecs/image/WholeImage.h"

namespace codecs {

Decoded<DecodedBitmap> DecodeDib(std::span<const std::byte> info, std::span<const std::byte> bits)
{
    const auto format = ReadDibFormat(info);
    if (!format)
        return Failure{format.Reason()};
    auto pixels = DecodeDibPixels(*format, bits);
    if (!pixels)
        return Failure{pixels.Reason()};

    // Bitmaps are drawn opaque: the desktops these files were made for ignored the fourth
    // byte of 32-bit pixels, and many writers leave it zero.
    for (auto& pixel : *pixels)
        pixel |= 0xFF000000u;

    DecodedBitmap bitmap{WholeImage(format->width, format->height, std::move(*pixels), false), format->bitsPerPixel};
    if (format->colourProfile)
        bitmap.image.notes.emplace_back(kColourProfileNote);
    return bitmap;
}

}  // namespace codecs
