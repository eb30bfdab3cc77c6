/*
 * Turns the stored rows of a bitmap into colour words for a requested rectangle, and tells whether
 * a 32-bit bitmap carries alpha. Run-length data goes to DecodeDibRle, which paints into the
 * zero-filled result. For other data the length is checked against the declared rows first; then
 * each wanted row is located in storage order and handed to DecodeRow, which reads palette
 * indexes, masked words or byte triples. DibCarriesAlpha shares that row decoder but checks no
 * length, so its caller must already know that the rows are whole, as a successful DecodeDibPixels
 * on the same uncompressed data shows.
 */
#include "platform/codecs/dib/DibPixels.h"

#include <algorithm>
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
    // A zero mask takes shift 0, because countr_zero gives 32 for it and shifting a 32-bit value
    // by 32 is undefined. Mask 0x7C00 gives shift 10 and maximum 31.
    explicit MaskedChannel(std::uint32_t mask)
        : shift_(mask == 0 ? 0 : std::countr_zero(mask)), maximum_(mask >> shift_), mask_(mask)
    {
    }

    std::uint32_t From(std::uint32_t pixel) const
    {
        if (maximum_ == 0)
            return 0;
        // Adding half the maximum rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31
        // gives 255. The 64-bit type matters for wide masks, whose value times 255 overflows 32
        // bits.
        const std::uint64_t value = (pixel & mask_) >> shift_;
        return static_cast<std::uint32_t>((value * 255 + maximum_ / 2) / maximum_);
    }

private:
    // Must stay declared before maximum_, whose initializer uses it; members are initialized in
    // declaration order.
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

// Decodes pixels `first` to `first + out.size()` of one stored row.
void DecodeRow(const DibFormat& format, const MaskedPixel& masked, ByteReader row, std::size_t first,
               std::span<std::uint32_t> out)
{
    const int bits = format.bitsPerPixel;
    switch (bits) {
    case 1:
    case 4:
    case 8: {
        // Indexed pixels are packed from the most significant bit of each byte.
        const unsigned perByte = 8 / bits;
        const unsigned indexMask = (1u << bits) - 1;
        // With 4 bits, first = 3 seeks to byte 1 and starts at slot 1, the low nibble.
        row.Seek(first / perByte);
        unsigned byte = row.U8();
        for (std::size_t x = first; x < first + out.size(); ++x) {
            const unsigned slot = x % perByte;
            // The byte holding `first` is already loaded, so a region that starts on a byte
            // boundary must not read another one here.
            if (slot == 0 && x != first)
                byte = row.U8();
            const unsigned index = byte >> (8 - bits * (slot + 1)) & indexMask;
            out[x - first] = PaletteColour(format.palette, index);
        }
        break;
    }
    case 16:
        row.Seek(first * 2);
        for (auto& pixel : out)
            pixel = masked.Colour(row.U16());
        break;
    case 24:
        row.Seek(first * 3);
        for (auto& pixel : out) {
            // Stored blue first; the top byte of the result stays 0, meaning no alpha.
            const std::uint32_t blue = row.U8();
            const std::uint32_t green = row.U8();
            const std::uint32_t red = row.U8();
            pixel = red << 16 | green << 8 | blue;
        }
        break;
    case 32:
        row.Seek(first * 4);
        for (auto& pixel : out)
            pixel = masked.Colour(row.U32());
        break;
    }
}

}  // namespace

Decoded<std::vector<std::uint32_t>> DecodeDibPixels(const DibFormat& format, std::span<const std::byte> bits,
                                                    const PixelRect& region)
{
    if (auto failure = SizeLimitFailure(format.width, format.height))
        return *failure;
    const auto height = static_cast<std::size_t>(format.height);
    const auto regionWidth = static_cast<std::size_t>(region.width);
    // The zero fill matters for run-length data, where pixels the stream skips are never written.
    std::vector<std::uint32_t> pixels(regionWidth * static_cast<std::size_t>(region.height), 0);

    if (format.compression == DibCompression::Rle8 || format.compression == DibCompression::Rle4) {
        if (auto failure = DecodeDibRle(format, bits, region, pixels))
            return *failure;
        return pixels;
    }

    // Within the limits neither product can overflow: a row is at most 128 KiB.
    const std::uint64_t rowBytes = DibRowBytes(format.width, format.bitsPerPixel);
    if (rowBytes * height > bits.size()) {
        // Rows are stored from the bottom unless the bitmap is top-down; the first row that
        // is not whole is where the picture breaks off.
        const std::uint64_t wholeRows = bits.size() / rowBytes;
        // Fewer whole rows than `height` are present here, so the subtraction cannot wrap. With 10
        // rows and 3 whole ones, a bottom-up picture breaks off at row 6.
        const std::uint64_t row = format.topDown ? wholeRows : height - 1 - wholeRows;
        return Failure{"pixel data ends at row " + std::to_string(row)};
    }

    const MaskedPixel masked(format.masks);
    const ByteReader reader(bits);
    for (int y = region.y; y < region.y + region.height; ++y) {
        // Bottom-up, picture row 0 of 10 is stored row 9.
        const std::size_t stored = format.topDown ? static_cast<std::size_t>(y) : height - 1 - static_cast<std::size_t>(y);
        DecodeRow(format, masked, reader.Sub(stored * rowBytes, rowBytes), static_cast<std::size_t>(region.x),
                  std::span(pixels).subspan(static_cast<std::size_t>(y - region.y) * regionWidth, regionWidth));
    }
    return pixels;
}

bool DibCarriesAlpha(const DibFormat& format, std::span<const std::byte> bits)
{
    if (format.bitsPerPixel != 32 || format.compression == DibCompression::Rle8 || format.compression == DibCompression::Rle4)
        return false;
    const std::uint64_t rowBytes = DibRowBytes(format.width, format.bitsPerPixel);
    const MaskedPixel masked(format.masks);
    const ByteReader reader(bits);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(format.width));
    // Storage order will do, since the answer does not depend on where the pixel lies. The scan
    // stops at the first row with alpha; an alpha mask of zero makes it read them all and answer
    // false.
    for (std::size_t stored = 0; stored < static_cast<std::size_t>(format.height); ++stored) {
        DecodeRow(format, masked, reader.Sub(stored * rowBytes, rowBytes), 0, row);
        if (std::any_of(row.begin(), row.end(), [](std::uint32_t pixel) { return pixel >> 24 != 0; }))
            return true;
    }
    return false;
}

}  // namespace codecs
