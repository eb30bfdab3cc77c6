// RLE8 and RLE4 streams: runs, literal (absolute) runs, deltas, ends of line and of bitmap.
// Rows of a compressed bitmap run from the bottom; expectations are top row first.

#include <gtest/gtest.h>

#include "platform/codecs/dib/Bmp.h"
#include "tests/support/pictures/BmpWriter.h"

namespace {

using bmptest::Bytes;
using bmptest::ToBytes;

constexpr std::uint32_t A = 0xFF0000AA;  // palette index 0
constexpr std::uint32_t B = 0xFF0000BB;  // 1
constexpr std::uint32_t C = 0xFF0000CC;  // 2
constexpr std::uint32_t D = 0xFF0000DD;  // 3
constexpr std::uint32_t Unwritten = 0xFF000000;  // pixels the stream never reaches

struct RleCase {
    const char* name;
    int bitsPerPixel;  // 8: RLE8, 4: RLE4
    int width;
    int height;
    Bytes stream;
    std::vector<std::uint32_t> expected;
};

std::ostream& operator<<(std::ostream& out, const RleCase& test) { return out << test.name; }

const RleCase kRleCases[] = {
    {"Rle8RunsAndEndOfLine", 8, 3, 2,
     ToBytes({3, 1,      // bottom row: B B B
              0, 0,      // end of line
              2, 2, 1, 0,  // top row: C C A
              0, 1}),    // end of bitmap
     {C, C, A, B, B, B}},
    {"Rle8AbsoluteOddCountPadded", 8, 4, 1,
     ToBytes({0, 3, 1, 2, 3, 0,  // literal B C D, padded to a 16-bit boundary
              1, 0,              // A
              0, 1}),
     {B, C, D, A}},
    {"Rle8DeltaSkipsPixels", 8, 3, 3,
     ToBytes({1, 1,        // bottom row: B at x 0
              0, 2, 1, 2,  // right 1, up 2: to x 2 of the top row
              1, 2,        // C
              0, 1}),
     {Unwritten, Unwritten, C, Unwritten, Unwritten, Unwritten, B, Unwritten, Unwritten}},
    {"Rle8ShortRowThenEndOfLine", 8, 3, 2,
     ToBytes({1, 3, 0, 0,  // bottom row: D, then end of line
              3, 2, 0, 1}),
     {C, C, C, D, Unwritten, Unwritten}},
    {"Rle8WithoutEndOfBitmap", 8, 2, 2,
     ToBytes({2, 1}),  // bottom row only; the stream just stops
     {Unwritten, Unwritten, B, B}},
    {"Rle8EndOfLineOnLastRowThenEnd", 8, 1, 1,
     ToBytes({1, 2, 0, 0, 0, 1}),
     {C}},
    {"Rle4RunAlternatesNibbles", 4, 5, 1,
     ToBytes({5, 0x12,  // B C B C B
              0, 1}),
     {B, C, B, C, B}},
    {"Rle4AbsoluteOddNibbles", 4, 5, 1,
     ToBytes({0, 5, 0x30, 0x12, 0x30, 0,  // literal D A B C D: three bytes, one pad byte
              0, 1}),
     {D, A, B, C, D}},
    {"Rle4AbsoluteEvenBytesNoPad", 4, 4, 2,
     ToBytes({0, 3, 0x12, 0x30,  // literal B C D: two bytes, no pad
              1, 0x00, 0, 0,     // A, end of line
              4, 0x23, 0, 1}),   // C D C D
     {C, D, C, D, B, C, D, A}},
    // As the desktop draws them: what goes past the right end of a row is cut there, and
    // the picture ends where the stream moves above its top row. Writers rely on both: rows
    // coded to their padded length, runs of RLE4 in pairs, an end of line after the last row.
    {"Rle8RunPastRowEndIsCut", 8, 3, 1,
     ToBytes({4, 1, 0, 1}),
     {B, B, B}},
    {"Rle8LiteralPastRowEndIsCut", 8, 2, 1,
     ToBytes({0, 3, 1, 2, 3, 0, 0, 1}),
     {B, C}},
    {"Rle4PairPastOddRowEndIsCut", 4, 3, 2,
     ToBytes({2, 0x12, 2, 0x33, 0, 0,  // bottom row: B C, then D and a D past the end
              4, 0x20, 0, 1}),          // top row: C A C, and an A past the end
     {C, A, C, B, C, D}},
    {"Rle8DeltaPastRightDrawsNothingUntilTheNextRow", 8, 2, 2,
     ToBytes({0, 2, 3, 0, 1, 1, 0, 0, 1, 2, 0, 1}),
     {C, Unwritten, Unwritten, Unwritten}},
    {"Rle8DeltaPastTopEndsThePicture", 8, 2, 2,
     ToBytes({1, 1, 0, 2, 0, 3, 1, 2}),
     {Unwritten, Unwritten, B, Unwritten}},
    {"Rle8EndsOfLineAndRunsAboveTheTopRowAreIgnored", 8, 1, 1,
     ToBytes({1, 1, 0, 0, 1, 2, 0, 0, 0, 0}),
     {B}},
};

class BmpRle : public testing::TestWithParam<RleCase> {};

TEST_P(BmpRle, PaintsTheStream)
{
    const RleCase& test = GetParam();
    const bmptest::DibFields fields{.width = test.width, .height = test.height, .bitsPerPixel = test.bitsPerPixel,
                                .compression = test.bitsPerPixel == 8 ? 1u : 2u, .coloursUsed = 4,
                                .palette = {0xAA, 0xBB, 0xCC, 0xDD}};
    const auto decoded = codecs::DecodeBmp(bmptest::BmpFile(fields, test.stream), codecs::WholePicture);
    ASSERT_TRUE(decoded) << decoded.Reason();
    EXPECT_EQ(decoded->bitsPerPixel, test.bitsPerPixel);
    EXPECT_EQ(decoded->image.pixels, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Streams, BmpRle, testing::ValuesIn(kRleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the part a box shows is kept, whatever size the header claims: a stream of a few
// bytes for a 32768 x 2048 picture (256 MiB of pixels) costs the box's pixels. The
// bottom-left pixel, the key colour of a transparent bitmap, is found wherever the part is.
TEST(BmpRle, KeepsOnlyTheVisiblePart)
{
    const bmptest::DibFields fields{.width = 32768, .height = 2048, .bitsPerPixel = 8, .compression = 1,
                                    .coloursUsed = 4, .palette = {0xAA, 0xBB, 0xCC, 0xDD}};
    // Bottom row: B at x = 0, deltas to x = 16384 (64 of 255 and one of 63), C there.
    Bytes stream = ToBytes({1, 1});
    for (int i = 0; i < 64; ++i)
        stream.insert(stream.end(), {std::byte{0}, std::byte{2}, std::byte{255}, std::byte{0}});
    const Bytes tail = ToBytes({0, 2, 63, 0, 1, 2, 0, 1});
    stream.insert(stream.end(), tail.begin(), tail.end());
    const auto decoded = codecs::DecodeBmp(bmptest::BmpFile(fields, stream), [](int, int) {
        return codecs::PixelRect{16383, 2046, 2, 2};
    });
    ASSERT_TRUE(decoded) << decoded.Reason();
    EXPECT_EQ(decoded->image.width, 32768);
    EXPECT_EQ(decoded->image.height, 2048);
    EXPECT_EQ(decoded->image.region.x, 16383);
    EXPECT_EQ(decoded->image.region.y, 2046);
    EXPECT_EQ(decoded->image.pixels, (std::vector<std::uint32_t>{Unwritten, Unwritten, Unwritten, C}));
    EXPECT_EQ(decoded->bottomLeft, 0x0000BBu);
}

}  // namespace
