#include "platform/codecs/dib/Dib.h"

#include "platform/codecs/dib/DibFormat.h"
#include "platform/codecs/dib/DibPixels.h"

namespace codecs {

Decoded<DecodedBitmap> DecodeDib(std::span<const std::byte> info, std::span<const std::byte> bits,
                                 const VisiblePart& visible)
{
    const auto format = ReadDibFormat(info);
    if (!format)
        return Failure{format.Reason()};
    if (auto failure = SizeLimitFailure(format->width, format->height))
        return *failure;
    const PixelRect region = VisibleRegion(visible, format->width, format->height);
    auto pixels = DecodeDibPixels(*format, bits, region);
    if (!pixels)
        return Failure{pixels.Reason()};
    // Cheap whatever the picture's size: a run-length stream is played only up to the end of
    // its bottom row for it.
    const PixelRect corner{0, format->height - 1, 1, 1};
    const auto bottomLeft = DecodeDibPixels(*format, bits, corner);
    if (!bottomLeft)
        return Failure{bottomLeft.Reason()};

    // Bitmaps are drawn opaque: the desktops these files were made for ignored the fourth
    // byte of 32-bit pixels, and many writers leave it zero.
    for (auto& pixel : *pixels)
        pixel |= 0xFF000000u;

    DecodedBitmap bitmap{PartOfPicture(format->width, format->height, region, std::move(*pixels), false),
                         format->bitsPerPixel, bottomLeft->front() & 0x00FFFFFF};
    if (format->colourProfile)
        bitmap.image.notes.emplace_back(kColourProfileNote);
    return bitmap;
}

}  // namespace codecs
