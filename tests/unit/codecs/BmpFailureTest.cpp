// Damaged and hostile bitmaps fail cleanly instead of decoding to something.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/codecs/dib/Bmp.h"
#include "tests/support/pictures/BmpWriter.h"
#include "tests/support/bytes/ByteWriter.h"

namespace {

using bmptest::BmpFile;
using bmptest::Bytes;
using bmptest::DibFields;
using bmptest::ToBytes;

// A valid 2 × 2, 8-bit file: 14 bytes of file header, 40 of info header, 2 colours, 8 of bits.
const DibFields kEightBit{.width = 2, .height = 2, .bitsPerPixel = 8, .coloursUsed = 2, .palette = {0x000000, 0xFFFFFF}};
// Each row holds two palette indexes and two padding bytes, as rows are filled up to 4 bytes. The
// bottom row, 0 1, comes first.
const Bytes kEightBitBits = ToBytes({0, 1, 0, 0, 1, 0, 0, 0});

// The length must stay within the 14 + 40 + 8 + 8 = 70 bytes of the valid file, because resize()
// would append zeros beyond that instead of cutting. At 69 bytes only the last padding byte of the
// top row is gone, and the table expects even that to fail.
Bytes Truncated(std::size_t length)
{
    Bytes file = BmpFile(kEightBit, kEightBitBits);
    file.resize(length);
    return file;
}

// Offsets count from the start of the file: 10 is the pixel data offset, 14 the header size, 18
// the width and 22 the height. Everything else keeps its valid value, so the changed field alone
// causes the refusal.
Bytes WithField32(std::size_t offset, std::uint32_t value)
{
    Bytes file = BmpFile(kEightBit, kEightBitBits);
    PutLittleEndian(file, offset, value, 4);
    return file;
}

// The stream is the file's entire pixel data, so the file ends exactly where the stream does.
Bytes Rle8(int width, int height, const Bytes& stream)
{
    return BmpFile({.width = width, .height = height, .bitsPerPixel = 8, .compression = 1, .coloursUsed = 1,
                    .palette = {0x123456}},
                   stream);
}

// A 1-bit bitmap of `width` × `height` pixels, with all the bits its rows need where that
// stays small: the size itself must be refused, before anything is allocated for it.
Bytes Huge(std::int32_t width, std::int32_t height)
{
    // Rows round up to whole 32-bit words: 64 pixels take 95 / 32 * 4 = 8 bytes, and 1 pixel takes
    // 4. The width must be positive, as the cast would wrap a negative one.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    // The 1 MiB cap leaves the sizes at the limit complete: 1 x 32768 needs 131072 bytes. 32768 x
    // 32768 would need 128 MiB and is cut.
    const std::size_t bits = std::min<std::size_t>(rowBytes * static_cast<std::size_t>(std::abs(height)), 1 << 20);
    return BmpFile({.width = width, .height = height, .bitsPerPixel = 1, .palette = {0, 0xFFFFFF}}, Bytes(bits));
}

// 64 bytes are more than a 1 x 1 picture needs at any of the depths used, so a refusal can't come
// from missing pixel data.
Bytes WithBits(int bitsPerPixel, std::uint32_t compression, std::uint32_t headerSize = 40)
{
    return BmpFile({.headerSize = headerSize, .width = 1, .height = 1, .bitsPerPixel = bitsPerPixel,
                    .compression = compression, .coloursUsed = 1, .palette = {0}},
                   Bytes(64));
}

struct FailureCase {
    const char* name;
    // A function rather than the bytes, so that a file is built when its test runs and not while
    // the table is initialised.
    std::function<Bytes()> file;
};

// GoogleTest prints the parameter through this operator; without it, a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FailureCase& test) { return out << test.name; }

const FailureCase kFailures[] = {
    {"Empty", [] { return Truncated(0); }},
    {"CutInFileHeader", [] { return Truncated(9); }},
    {"CutAfterFileHeader", [] { return Truncated(14); }},
    {"CutInInfoHeader", [] { return Truncated(14 + 20); }},
    {"CutInColourTable", [] { return Truncated(14 + 40 + 5); }},
    {"CutInPixelBits", [] { return Truncated(14 + 40 + 8 + 7); }},
    {"NotBM", [] { return WithField32(0, 0x00004142); }},
    {"PixelOffsetPastEnd", [] { return WithField32(10, 14 + 40 + 8 + 8 + 1); }},
    {"PixelOffsetInsideFileHeader", [] { return WithField32(10, 6); }},
    {"PixelOffsetInsideInfoHeader", [] { return WithField32(10, 14 + 30); }},
    {"PixelOffsetHuge", [] { return WithField32(10, 0xFFFFFFFF); }},
    {"UnknownHeaderSize", [] { return WithField32(14, 20); }},
    {"V5HeaderCutShortByPixelOffset", [] {
         Bytes file = BmpFile({.headerSize = 124, .width = 1, .height = 1, .bitsPerPixel = 24}, Bytes(4));
         // The header runs to 14 + 124 = 138, so an offset of 114 puts the pixel data inside it.
         PutLittleEndian(file, 10, 14 + 100, 4);
         return file;
     }},
    {"BitfieldsMasksMissing", [] {
         // The masks after a 40-byte header lie past the pixel-data offset.
         Bytes file = BmpFile({.width = 1, .height = 1, .bitsPerPixel = 16, .compression = 3}, Bytes(4));
         PutLittleEndian(file, 10, 14 + 40, 4);
         return file;
     }},
    {"WidthZero", [] { return WithField32(18, 0); }},
    {"WidthNegative", [] { return WithField32(18, static_cast<std::uint32_t>(-2)); }},
    {"HeightZero", [] { return WithField32(22, 0); }},
    {"HeightMostNegative", [] { return WithField32(22, 0x80000000); }},
    {"WidthAboveLimit", [] { return Huge(32769, 1); }},
    {"HeightAboveLimit", [] { return Huge(1, 32769); }},
    {"TopDownHeightAboveLimit", [] { return Huge(1, -32769); }},
    {"AreaAboveLimit", [] { return Huge(32768, 32768); }},
    {"BitCountTwo", [] { return WithBits(2, 0); }},
    {"BitCountZero", [] { return WithBits(0, 0); }},
    {"Rle8WithFourBits", [] { return WithBits(4, 1); }},
    {"Rle4WithEightBits", [] { return WithBits(8, 2); }},
    {"BitfieldsWithTwentyFourBits", [] { return WithBits(24, 3); }},
    {"CoreHeaderWithSixteenBits", [] { return WithBits(16, 0, 12); }},
    {"EmbeddedJpeg", [] { return WithBits(0, 4); }},
    {"EmbeddedPng", [] { return WithBits(0, 5); }},
    {"UnknownCompression", [] { return WithBits(8, 99); }},
    {"Rle8CutInsideAbsolute", [] { return Rle8(4, 1, ToBytes({0, 4, 0, 0})); }},
    {"Rle8CutInsideDelta", [] { return Rle8(4, 4, ToBytes({0, 2, 1})); }},
    {"Rle8LoneTrailingByte", [] { return Rle8(4, 1, ToBytes({1, 0, 1})); }},
    {"Rle8TopDown", [] { return Rle8(1, -1, ToBytes({1, 0, 0, 1})); }},
    {"Rle4TopDown", [] {
         // The stream is sound, one pixel and an end of bitmap, which leaves the negative height
         // as the only fault.
         return BmpFile({.width = 1, .height = -1, .bitsPerPixel = 4, .compression = 2, .coloursUsed = 1, .palette = {0}},
                        ToBytes({1, 0, 0, 1}));
     }},
};

// The plain tests below can share this name because the instantiation prefix makes the
// parameterised suite Files/BmpFailure.
class BmpFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(BmpFailure, Fails)
{
    EXPECT_FALSE(codecs::DecodeBmp(GetParam().file(), codecs::WholePicture));
}

// Case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, BmpFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: 32768 decodes here, while the table expects 32769 to fail.
TEST(BmpFailure, SizesAtTheLimitDecode)
{
    EXPECT_TRUE(codecs::DecodeBmp(Huge(32768, 1), codecs::WholePicture));
    EXPECT_TRUE(codecs::DecodeBmp(Huge(1, -32768), codecs::WholePicture));
}

TEST(BmpFailure, TheUntouchedFileOfTheTableDecodes)
{
    // The table's damage is what fails, not the file it starts from.
    EXPECT_TRUE(codecs::DecodeBmp(BmpFile(kEightBit, kEightBitBits), codecs::WholePicture));
}

TEST(BmpFailure, RefusalsSayWhy)
{
    // 64 x 8 pixels take 8 rows of 8 bytes. Cutting 41 of the 64 leaves 23: rows 7 and 6 whole,
    // and 7 bytes of row 5.
    const Bytes whole = Huge(64, 8);
    const struct {
        Bytes file;
        std::string reason;
    } cases[] = {
        {Huge(40000, 1), "width 40000 is over the 32768 limit"},
        {Huge(1, -40000), "height 40000 is over the 32768 limit"},
        {Huge(32768, 32768), "32768 x 32768 pixels are over the 256 MiB limit"},
        // Rows are stored from the bottom: 2 of the 8 are whole, so the picture breaks off at row 5.
        {Bytes(whole.begin(), whole.end() - 5 * 8 - 1), "pixel data ends at row 5"},
        {WithField32(10, 0xFFFFFFFF), "the pixel data offset 4294967295 lies outside the file"},
        {WithField32(14, 20), "bitmap header size 20 is none that Windows writes"},
        {ToBytes({'G', 'I', 'F', '8'}), "it does not begin with \"BM\", as every bitmap file does"},
    };
    for (const auto& c : cases) {
        const auto decoded = codecs::DecodeBmp(c.file, codecs::WholePicture);
        EXPECT_FALSE(decoded);
        // The whole text is compared, so rewording a message in the decoder means changing it here
        // too.
        EXPECT_EQ(decoded.Reason(), c.reason);
    }
}

}  // namespace
