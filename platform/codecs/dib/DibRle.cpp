#include "platform/codecs/dib/DibRle.h"

#include <algorithm>

#include "platform/system/ByteReader.h"
#include "platform/codecs/dib/DibPalette.h"

namespace codecs {

namespace {

// The stream is a sequence of byte pairs. A pair (n > 0, v) is a run of n pixels: for RLE8
// all of index v, for RLE4 alternating the high and the low nibble of v. A pair (0, e) is
// an escape: 0 ends the row, 1 ends the bitmap, 2 is followed by a right and an up offset
// (a delta), and e >= 3 is followed by e literal indexes, padded to a 16-bit boundary.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

// The pen of the stream. It may stand anywhere right of the picture (writers code rows to
// their padded length, and runs of RLE4 come in pairs): what it paints there is cut away.
// Pixels outside the region are played but not kept, so a run costs the pixels it leaves in
// the region, not its length.
class RlePainter {
public:
    RlePainter(const DibFormat& format, const PixelRect& region, std::span<std::uint32_t> pixels)
        : format_(format), region_(region), pixels_(pixels), height_(format.height)
    {
    }

    // Whether the pen has gone above the region's top row (rows only ever go up), where
    // nothing more is kept.
    bool Done() const { return y_ >= height_ - region_.y; }

    // `count` pixels alternating the indexes `even` and `odd` (the same for RLE8).
    void Run(std::int64_t count, unsigned even, unsigned odd)
    {
        // y counts rows from the bottom, as the stream does.
        const std::int64_t row = height_ - 1 - y_;
        const std::int64_t first = std::max<std::int64_t>(x_, region_.x);
        const std::int64_t last = std::min<std::int64_t>(x_ + count, std::int64_t{region_.x} + region_.width);
        if (row >= region_.y && row < region_.y + region_.height) {
            const std::uint32_t colours[] = {PaletteColour(format_.palette, even), PaletteColour(format_.palette, odd)};
            const std::int64_t rowStart = (row - region_.y) * region_.width - region_.x;
            for (std::int64_t x = first; x < last; ++x)
                pixels_[static_cast<std::size_t>(rowStart + x)] = colours[(x - x_) % 2];
        }
        x_ += count;
    }

    // Each offset is at most 255, so neither coordinate can grow past what the stream's
    // length allows.
    void Move(std::int64_t right, std::int64_t up)
    {
        x_ += right;
        y_ += up;
    }
    void NextLine()
    {
        x_ = 0;
        ++y_;
    }

private:
    const DibFormat& format_;
    PixelRect region_;
    std::span<std::uint32_t> pixels_;
    std::int64_t height_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

}  // namespace

std::optional<Failure> DecodeDibRle(const DibFormat& format, std::span<const std::byte> bits, const PixelRect& region,
                                    std::span<std::uint32_t> pixels)
{
    const auto cut = [] { return Failure{"run-length data ends inside a command"}; };
    const bool nibbles = format.compression == DibCompression::Rle4;
    const auto high = [nibbles](unsigned byte) { return nibbles ? byte >> 4 : byte; };
    const auto low = [nibbles](unsigned byte) { return nibbles ? byte & 0x0F : byte; };
    ByteReader reader(bits);
    RlePainter painter(format, region, pixels);
    while (reader.Remaining() > 0 && !painter.Done()) {
        const std::uint8_t count = reader.U8();
        const std::uint8_t value = reader.U8();
        if (reader.Failed())
            return cut();
        if (count > 0) {
            painter.Run(count, high(value), low(value));
            continue;
        }
        if (value == kEndOfBitmap)
            return std::nullopt;
        if (value == kEndOfLine) {
            painter.NextLine();
        } else if (value == kDelta) {
            const std::uint8_t right = reader.U8();
            const std::uint8_t up = reader.U8();
            if (reader.Failed())
                return cut();
            painter.Move(right, up);
        } else {
            // A literal byte holds two pixels of RLE4, the last one perhaps only one.
            const std::size_t literalBytes = nibbles ? (value + 1u) / 2 : value;
            for (std::size_t i = 0; i < literalBytes; ++i) {
                const unsigned byte = reader.U8();
                const std::int64_t pixels = nibbles ? std::min<std::int64_t>(2, value - 2 * std::int64_t(i)) : 1;
                painter.Run(pixels, high(byte), low(byte));
            }
            reader.Skip(literalBytes % 2);
            if (reader.Failed())
                return cut();
        }
    }
    // A stream that stops at a command boundary without its end-of-bitmap mark is taken as
    // complete: some writers leave the mark out, and the rows it never reached stay as
    // unwritten pixels do everywhere (a delta, a short row): zero, which the bitmap shows
    // as black. Only a stream cut inside a command is damaged.
    return std::nullopt;
}

}  // namespace codecs
