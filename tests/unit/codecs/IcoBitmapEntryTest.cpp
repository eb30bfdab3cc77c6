// Bitmap-coded icon images: transparency from the AND mask or from 32-bit alpha, and
// images that fail.

#include <gtest/gtest.h>

#include <functional>

#include "platform/codecs/dib/Ico.h"
#include "tests/support/pictures/BmpWriter.h"
#include "tests/support/bytes/ByteWriter.h"

namespace {

using bmptest::Bytes;
using bmptest::DibFields;
using bmptest::IcoFile;
using bmptest::IconBitmap;
using bmptest::ToBytes;

// Wraps hand-built bitmaps in an icon file with a single directory entry, decodes them and
// compares the exact pixels, or expects failure. Source rows are given bottom row first and padded
// to four bytes, while expected pixels are premultiplied ARGB with the top row first. The first
// tests settle whether the AND mask or the alpha channel decides transparency. The table of broken
// images then varies one small layout, and a closing test decodes that layout unaltered.
constexpr std::uint32_t kClear = 0;

codecs::Decoded<codecs::Image> DecodeOneImage(int size, int depth, const Bytes& data)
{
    // With one entry there is no choice between images, so the outcome depends on the bitmap. The
    // directory repeats `size` as the height even for the 2 x 1 bitmaps below; those tests expect
    // two pixels, so the bitmap's own header has to decide the dimensions.
    return codecs::DecodeIco(IcoFile({{size, size, depth, data}}), codecs::WholePicture);
}

TEST(IcoBitmapEntry, EightBitDrawnThroughItsMask)
{
    const DibFields fields{.width = 2, .height = 2, .bitsPerPixel = 8, .coloursUsed = 2, .palette = {0xFF0000, 0x00FF00}};
    const Bytes colour = ToBytes({0, 1, 0, 0,    // bottom row: red green
                                  1, 1, 0, 0});  // top row: green green
    const Bytes mask = ToBytes({0b01000000, 0, 0, 0,    // bottom row: green shows the screen
                                0b10000000, 0, 0, 0});  // top row: the left pixel does
    const auto image = DecodeOneImage(2, 8, IconBitmap(fields, colour, mask));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_TRUE(image->hasAlpha);
    // The top row was green green with its left pixel masked, giving clear then green; the bottom
    // row was red green with its right pixel masked, giving red then clear.
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{kClear, 0xFF00FF00, 0xFFFF0000, kClear}));
}

TEST(IcoBitmapEntry, ThirtyTwoBitUsesItsAlphaAndIgnoresTheMask)
{
    const DibFields fields{.width = 2, .height = 1, .bitsPerPixel = 32};
    const Bytes colour = ToBytes({0x00, 0x00, 0xFF, 0x80,    // red at half alpha
                                  0xFF, 0x00, 0x00, 0xFF});  // opaque blue
    const Bytes mask = ToBytes({0b11000000, 0, 0, 0});       // would clear both
    const auto image = DecodeOneImage(2, 32, IconBitmap(fields, colour, mask));
    ASSERT_TRUE(image) << image.Reason();
    // Bytes are stored blue, green, red, alpha. Red 0xFF at alpha 0x80 is premultiplied to 0x80,
    // hence 0x80800000.
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0x80800000, 0xFF0000FF}));
}

// Taken literally, zero alpha in both pixels would make the whole picture invisible, so here the
// mask decides: its clear left bit yields opaque red and its set right bit hides the green.
TEST(IcoBitmapEntry, ThirtyTwoBitWithZeroAlphaFallsBackToTheMask)
{
    const DibFields fields{.width = 2, .height = 1, .bitsPerPixel = 32};
    const Bytes colour = ToBytes({0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00});
    const Bytes mask = ToBytes({0b01000000, 0, 0, 0});
    const auto image = DecodeOneImage(2, 32, IconBitmap(fields, colour, mask));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFFF0000, kClear}));
}

TEST(IcoBitmapEntry, ThirtyTwoBitWithAlphaNeedsNoMask)
{
    const DibFields fields{.width = 1, .height = 1, .bitsPerPixel = 32};
    // The empty last argument leaves the mask out. The same omission fails for the 8-bit image in
    // the table below, which has no alpha to use instead.
    const auto image = DecodeOneImage(1, 32, IconBitmap(fields, ToBytes({0x10, 0x20, 0x30, 0xFF}), {}));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFF302010}));
}

TEST(IcoBitmapEntry, OneBitClassicIcon)
{
    // Black and white: a set mask bit over a black pixel is the transparent part.
    const DibFields fields{.width = 2, .height = 1, .bitsPerPixel = 1, .palette = {0x000000, 0xFFFFFF}};
    const auto image = DecodeOneImage(2, 1, IconBitmap(fields, ToBytes({0b01000000, 0, 0, 0}), ToBytes({0b10000000, 0, 0, 0})));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{kClear, 0xFFFFFFFF}));
}

struct BrokenImage {
    const char* name;
    // A function rather than the bytes, so each image is built when its test runs.
    std::function<Bytes()> data;
};

// GoogleTest prints the parameter of a failing test through this, giving the name of the case.
std::ostream& operator<<(std::ostream& out, const BrokenImage& test) { return out << test.name; }

const DibFields kTwoByTwo{.width = 2, .height = 2, .bitsPerPixel = 8, .coloursUsed = 1, .palette = {0xFF0000}};
// Two rows of two one-byte indices, each padded to four bytes. All are index 0, the one palette
// entry.
const Bytes kTwoByTwoColour(8);
// One bit per pixel, but rows are padded to four bytes here too, so two rows again take 8 bytes.
// Zero bits hide nothing.
const Bytes kTwoByTwoMask(8);

const BrokenImage kBrokenImages[] = {
    {"MaskMissing", [] { return IconBitmap(kTwoByTwo, kTwoByTwoColour, {}); }},
    {"MaskCutShort", [] { return IconBitmap(kTwoByTwo, kTwoByTwoColour, Bytes(5)); }},
    {"ColourBitsCutShort", [] { return IconBitmap(kTwoByTwo, Bytes(6), {}); }},
    {"ColourTableCutShort", [] {
         Bytes data = bmptest::DibInfo({.width = 2, .height = 4, .bitsPerPixel = 8});
         // A 40-byte header and 100 bytes of colour table, room for 25 four-byte entries where a
         // full 8-bit table has 256.
         data.resize(40 + 100);
         return data;
     }},
    {"HeaderOnly", [] { return bmptest::DibInfo({.width = 2, .height = 4, .bitsPerPixel = 24}); }},
    {"HeightOfOneRow", [] {
         Bytes data = IconBitmap(kTwoByTwo, kTwoByTwoColour, kTwoByTwoMask);
         // Offset 8 is the header's height, which in an icon counts colour and mask rows together:
         // 4 for this 2 x 2 image. Half of 1 leaves no whole row.
         PutLittleEndian(data, 8, 1, 4);
         return data;
     }},
    {"TopDown", [] {
         Bytes data = IconBitmap(kTwoByTwo, kTwoByTwoColour, kTwoByTwoMask);
         // A negative height marks a bitmap stored top row first; the size is otherwise unchanged.
         PutLittleEndian(data, 8, static_cast<std::uint32_t>(-4), 4);
         return data;
     }},
    {"RunLengthCompressed", [] {
         DibFields fields = kTwoByTwo;
         fields.compression = 1;
         // The stream itself is well formed: two pixels of index 0, end of line, two more, end of
         // bitmap. The compression field is therefore what makes this image differ.
         return IconBitmap(fields, ToBytes({2, 0, 0, 0, 2, 0, 0, 1}), kTwoByTwoMask);
     }},
    {"WidthAboveLimit", [] {
         Bytes data = IconBitmap(kTwoByTwo, kTwoByTwoColour, kTwoByTwoMask);
         PutLittleEndian(data, 4, 40000, 4);
         return data;
     }},
};

class IcoBrokenBitmapEntry : public testing::TestWithParam<BrokenImage> {};

TEST_P(IcoBrokenBitmapEntry, Fails)
{
    EXPECT_FALSE(DecodeOneImage(2, 8, GetParam().data()));
}

INSTANTIATE_TEST_SUITE_P(Images, IcoBrokenBitmapEntry, testing::ValuesIn(kBrokenImages),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the table: if the base image failed by itself, the cases altered from it would pass for
// the wrong reason.
TEST(IcoBrokenBitmapEntry, TheUntouchedImageOfTheTableDecodes)
{
    EXPECT_TRUE(DecodeOneImage(2, 8, IconBitmap(kTwoByTwo, kTwoByTwoColour, kTwoByTwoMask)));
}

}  // namespace
