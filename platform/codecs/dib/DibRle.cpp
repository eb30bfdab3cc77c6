#include "platform/codecs/dib/DibRle.h"

#include <string>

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

class RlePainter {
public:
    RlePainter(const DibFormat& format, std::span<std::uint32_t> pixels)
        : format_(format), pixels_(pixels), width_(format.width), height_(format.height)
    {
    }

    // True when `count` pixels fit on the current row of the picture.
    bool Fits(std::int64_t count) const { return y_ < height_ && x_ + count <= width_; }
    // The row the pen is on, counted from the top as people count rows.
    std::int64_t Row() const { return height_ - 1 - y_; }

    void Put(unsigned index)
    {
        // y counts rows from the bottom, as the stream does.
        const std::int64_t row = height_ - 1 - y_;
        pixels_[static_cast<std::size_t>(row * width_ + x_)] = PaletteColour(format_.palette, index);
        ++x_;
    }

    // Moves the pen; false when it leaves the picture. Standing just past the last pixel of a
    // row, or on the row above the top one, is allowed: streams end rows and the picture
    // there, but a pixel written there fails Fits.
    bool Move(std::int64_t right, std::int64_t up)
    {
        x_ += right;
        y_ += up;
        return x_ <= width_ && y_ <= height_;
    }
    bool NextLine()
    {
        x_ = 0;
        return Move(0, 1);
    }

private:
    const DibFormat& format_;
    std::span<std::uint32_t> pixels_;
    std::int64_t width_;
    std::int64_t height_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

}  // namespace

std::optional<Failure> DecodeDibRle(const DibFormat& format, std::span<const std::byte> bits, std::span<std::uint32_t> pixels)
{
    const auto cut = [] { return Failure{"run-length data ends inside a command"}; };
    const auto leaves = [](const RlePainter& painter, const char* what) {
        return Failure{std::string(what) + " leaves the picture at row " + std::to_string(painter.Row())};
    };
    const bool nibbles = format.compression == DibCompression::Rle4;
    auto indexAt = [nibbles](unsigned byte, std::int64_t i) {
        if (!nibbles)
            return byte;
        return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };

    ByteReader reader(bits);
    RlePainter painter(format, pixels);
    while (reader.Remaining() > 0) {
        const std::uint8_t count = reader.U8();
        const std::uint8_t value = reader.U8();
        if (reader.Failed())
            return cut();
        if (count > 0) {
            if (!painter.Fits(count))
                return leaves(painter, "a run");
            for (std::int64_t i = 0; i < count; ++i)
                painter.Put(indexAt(value, i));
            continue;
        }
        if (value == kEndOfBitmap)
            return std::nullopt;
        if (value == kEndOfLine) {
            if (!painter.NextLine())
                return leaves(painter, "an end of line");
        } else if (value == kDelta) {
            const std::uint8_t right = reader.U8();
            const std::uint8_t up = reader.U8();
            if (reader.Failed())
                return cut();
            if (!painter.Move(right, up))
                return leaves(painter, "a delta");
        } else {
            if (!painter.Fits(value))
                return leaves(painter, "a literal run");
            unsigned byte = 0;
            for (std::int64_t i = 0; i < value; ++i) {
                if (!nibbles || i % 2 == 0)
                    byte = reader.U8();
                painter.Put(indexAt(byte, i));
            }
            const std::size_t literalBytes = nibbles ? (value + 1u) / 2 : value;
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
