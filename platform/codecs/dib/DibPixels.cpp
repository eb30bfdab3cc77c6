#include "platform/codecs/dib/DibPixels.h"

#include <bit>
#include <string>

#include "platform/system/ByteReader.h"
#include "platform/codecs/dib/DibPalette.h"
#include "platform/codecs/dib/DibRle.h"
#include "platform/codecs/image/Image.h"

namespace codecs {

namespace {

// One channel of a masked pixel, scaled from however many bits its mask has to 0..255.
class MaskedChannel {
public:
    explicit MaskedChannel(std::uint32_t mask)
        : shift_(mask == 0 ? 0 : std::countr_zero(mask)), maximum_(mask >> shift_), mask_(mask)
    {
    }

    std::uint32_t From(std::uint32_t pixel) const
    {
        if (maximum_ == 0)
            return 0;
        const std::uint64_t value = (pixel & mask_) >> shift_;
        return static_cast<std::uint32_t>((value * 255 + maximum_ / 2) / maximum_);
    }

private:
    int shift_;
    std::uint64_t maximum_;
    std::uint32_t mask_;
};

class MaskedPixel {
public:
    explicit MaskedPixel(const DibMasks& masks)
        : red_(masks.red), green_(masks.green), blue_(masks.blue), alpha_(masks.alpha)
    {
    }

    std::uint32_t Colour(std::uint32_t pixel) const
    {
        return alpha_.From(pixel) << 24 | red_.From(pixel) << 16 | green_.From(pixel) << 8 | blue_.From(pixel);
    }

private:
    MaskedChannel red_, green_, blue_, alpha_;
};

void DecodeRow(const DibFormat& format, const MaskedPixel& masked, ByteReader row, std::span<std::uint32_t> out)
{
    const int bits = format.bitsPerPixel;
    switch (bits) {
    case 1:
    case 4:
    case 8: {
        // Indexed pixels are packed from the most significant bit of each byte.
        const unsigned perByte = 8 / bits;
        const unsigned indexMask = (1u << bits) - 1;
        unsigned byte = 0;
        for (std::size_t x = 0; x < out.size(); ++x) {
            const unsigned slot = x % perByte;
            if (slot == 0)
                byte = row.U8();
            const unsigned index = byte >> (8 - bits * (slot + 1)) & indexMask;
            out[x] = PaletteColour(format.palette, index);
        }
        break;
    }
    case 16:
        for (auto& pixel : out)
            pixel = masked.Colour(row.U16());
        break;
    case 24:
        for (auto& pixel : out) {
            const std::uint32_t blue = row.U8();
            const std::uint32_t green = row.U8();
            const std::uint32_t red = row.U8();
            pixel = red << 16 | green << 8 | blue;
        }
        break;
    case 32:
        for (auto& pixel : out)
            pixel = masked.Colour(row.U32());
        break;
    }
}

}  // namespace

Decoded<std::vector<std::uint32_t>> DecodeDibPixels(const DibFormat& format, std::span<const std::byte> bits)
{
    if (auto failure = SizeLimitFailure(format.width, format.height))
        return *failure;
    const auto width = static_cast<std::size_t>(format.width);
    const auto height = static_cast<std::size_t>(format.height);

    if (format.compression == DibCompression::Rle8 || format.compression == DibCompression::Rle4) {
        std::vector<std::uint32_t> pixels(width * height, 0);
        if (auto failure = DecodeDibRle(format, bits, pixels))
            return *failure;
        return pixels;
    }

    // Within the limits neither product can overflow: a row is at most 128 KiB.
    const std::uint64_t rowBytes = DibRowBytes(format.width, format.bitsPerPixel);
    if (rowBytes * height > bits.size()) {
        // Rows are stored from the bottom unless the bitmap is top-down; the first row that
        // is not whole is where the picture breaks off.
        const std::uint64_t wholeRows = bits.size() / rowBytes;
        const std::uint64_t row = format.topDown ? wholeRows : height - 1 - wholeRows;
        return Failure{"pixel data ends at row " + std::to_string(row)};
    }

    std::vector<std::uint32_t> pixels(width * height);
    const MaskedPixel masked(format.masks);
    const ByteReader reader(bits);
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t y = format.topDown ? row : height - 1 - row;
        DecodeRow(format, masked, reader.Sub(row * rowBytes, rowBytes),
                  std::span(pixels).subspan(y * width, width));
    }
    return pixels;
}

}  // namespace codecs
