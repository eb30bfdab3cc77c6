#include "platform/codecs/dib/IcoBitmapEntry.h"

#include <algorithm>

#include "platform/codecs/dib/DibFormat.h"
#include "platform/codecs/dib/DibPixels.h"
#include "platform/codecs/image/Premultiply.h"

namespace codecs {

namespace {

// The AND mask is an uncompressed 1-bit bitmap of the same size; decoding it with a table
// of "keep" (0) and "clear" (1) reuses the row walk of every other bitmap. A set bit
// means the screen shows through; where the colour image is not black there, the desktop
// inverted the screen, which a picture cannot express, so it is drawn transparent as well.
constexpr std::uint32_t kMaskKeep = 0xFFFFFFFFu;
constexpr std::uint32_t kMaskClear = 0;

Decoded<std::vector<std::uint32_t>> DecodeMask(const DibFormat& colourFormat, std::span<const std::byte> bits,
                                               const PixelRect& region)
{
    DibFormat mask;
    mask.width = colourFormat.width;
    mask.height = colourFormat.height;
    mask.bitsPerPixel = 1;
    mask.palette = {kMaskKeep, kMaskClear};
    return DecodeDibPixels(mask, bits, region);
}

}  // namespace

Decoded<Image> DecodeIcoBitmapEntry(std::span<const std::byte> data, const VisiblePart& visible)
{
    auto format = ReadDibFormat(data);
    if (!format)
        return Failure{format.Reason()};
    // Icon images are bottom-up and uncompressed: the mask's place is known only then.
    if (format->topDown)
        return Failure{"the icon image is stored top-down"};
    if (format->compression != DibCompression::Rgb && format->compression != DibCompression::Bitfields)
        return Failure{"the icon image is run-length coded"};
    format->height /= 2;
    if (format->height == 0)
        return Failure{"the icon image has no rows"};
    if (format->infoSize > data.size())
        return Failure{"the icon image's colour table runs past its data"};
    if (auto failure = SizeLimitFailure(format->width, format->height))
        return *failure;

    const auto bits = data.subspan(static_cast<std::size_t>(format->infoSize));
    const PixelRect region = VisibleRegion(visible, format->width, format->height);
    auto pixels = DecodeDibPixels(*format, bits, region);
    if (!pixels)
        return Failure{pixels.Reason()};

    // Whether the image's own alpha is used is decided on all of it, so that the choice does
    // not depend on how much of the icon its box shows.
    if (DibCarriesAlpha(*format, bits)) {
        std::transform(pixels->begin(), pixels->end(), pixels->begin(), Premultiply);
    } else {
        // The colour image decoded, so its size is within the limits and this cannot overflow.
        const auto colourBytes = DibRowBytes(format->width, format->bitsPerPixel) * static_cast<std::uint64_t>(format->height);
        const auto mask = DecodeMask(*format, bits.subspan(static_cast<std::size_t>(colourBytes)), region);
        if (!mask)
            return Failure{"the mask: " + mask.Reason()};
        std::transform(pixels->begin(), pixels->end(), mask->begin(), pixels->begin(),
                       [](std::uint32_t colour, std::uint32_t keep) { return (colour | 0xFF000000u) & keep; });
    }

    return PartOfPicture(format->width, format->height, region, std::move(*pixels), true);
}

}  // namespace codecs
