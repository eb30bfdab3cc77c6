// Every uncompressed kind of bitmap decodes to the expected opaque pixels, top row first.

#include <gtest/gtest.h>

#include "platform/codecs/dib/Bmp.h"
#include "tests/support/pictures/BmpWriter.h"
#include "tests/support/bytes/ByteWriter.h"

namespace {

using bmptest::BmpFile;
using bmptest::Bytes;
using bmptest::DibFields;
using bmptest::ToBytes;

constexpr std::uint32_t kBlack = 0xFF000000;

struct PixelCase {
    const char* name;
    DibFields fields;
    Bytes bits;
    std::vector<std::uint32_t> expected;  // opaque ARGB, top row first
    std::size_t gap = 0;                  // filler between colour table and bits
};

std::ostream& operator<<(std::ostream& out, const PixelCase& test) { return out << test.name; }

const PixelCase kPixelCases[] = {
    {"OneBit",
     {.width = 3, .height = 2, .bitsPerPixel = 1, .palette = {0x102030, 0xA0B0C0}},
     ToBytes({0b10100000, 0, 0, 0,     // bottom row: 1 0 1, padded to 4 bytes
              0b01000000, 0, 0, 0}),   // top row: 0 1 0
     {0xFF102030, 0xFFA0B0C0, 0xFF102030, 0xFFA0B0C0, 0xFF102030, 0xFFA0B0C0}},
    {"FourBitShortPaletteIndexPastEnd",
     {.width = 3, .height = 1, .bitsPerPixel = 4, .coloursUsed = 3, .palette = {0xFF0000, 0x00FF00, 0x0000FF}},
     ToBytes({0x21, 0x50, 0, 0}),  // indexes 2 1 5; 5 lies past the 3 colours
     {0xFF0000FF, 0xFF00FF00, kBlack}},
    {"EightBitShortPalette",
     {.width = 2, .height = 1, .bitsPerPixel = 8, .coloursUsed = 2, .palette = {0x112233, 0x445566}},
     ToBytes({0x01, 0xFF, 0, 0}),  // index 255 of a 2-colour table
     {0xFF445566, kBlack}},
    {"SixteenBit555",
     {.width = 2, .height = 1, .bitsPerPixel = 16},
     // 0x7C00 pure red; 0x83E0 green with the unused top bit set
     ToBytes({0x00, 0x7C, 0xE0, 0x83}),
     {0xFFFF0000, 0xFF00FF00}},
    {"SixteenBitBitfields565",
     {.width = 2, .height = 1, .bitsPerPixel = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
     // 0x07E0 pure green (6 bits); 0x8010 half red, half blue
     ToBytes({0xE0, 0x07, 0x10, 0x80}),
     {0xFF00FF00, 0xFF840084}},
    {"TwentyFourBitRowPadding",
     {.width = 1, .height = 2, .bitsPerPixel = 24},
     ToBytes({0x01, 0x02, 0x03, 0,     // bottom: blue 1, green 2, red 3, one pad byte
              0xFF, 0x80, 0x00, 0}),   // top
     {0xFF0080FF, 0xFF030201}},
    {"ThirtyTwoBitAlphaIgnored",
     {.width = 2, .height = 1, .bitsPerPixel = 32},
     ToBytes({0x10, 0x20, 0x30, 0x00,     // alpha byte 0: still drawn opaque
              0x40, 0x50, 0x60, 0x7F}),
     {0xFF302010, 0xFF605040}},
    {"ThirtyTwoBitBitfields",
     // Red in the low byte, blue in the third: the masks decide.
     {.width = 1, .height = 1, .bitsPerPixel = 32, .compression = 3, .masks = {0x000000FF, 0x0000FF00, 0x00FF0000}},
     ToBytes({0x11, 0x22, 0x33, 0x00}),
     {0xFF112233}},
    {"TopDown",
     {.width = 1, .height = -2, .bitsPerPixel = 24},
     ToBytes({0x01, 0x02, 0x03, 0,     // first row stored is the top one
              0x04, 0x05, 0x06, 0}),
     {0xFF030201, 0xFF060504}},
    {"CoreHeaderTriplePalette",
     {.headerSize = 12, .width = 2, .height = 1, .bitsPerPixel = 1, .palette = {0x0000FF, 0xFFFF00}},
     ToBytes({0b01000000, 0, 0, 0}),
     {0xFF0000FF, 0xFFFFFF00}},
    {"CoreHeaderTwentyFourBit",
     {.headerSize = 12, .width = 1, .height = 1, .bitsPerPixel = 24},
     ToBytes({0x33, 0x22, 0x11, 0}),
     {0xFF112233}},
    {"InfoHeader56MasksInside",
     {.headerSize = 56, .width = 1, .height = 1, .bitsPerPixel = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F, 0}},
     ToBytes({0x1F, 0x00, 0, 0}),
     {0xFF0000FF}},
    {"V4BitfieldsInHeader",
     {.headerSize = 108, .width = 1, .height = 1, .bitsPerPixel = 32, .compression = 3,
      .masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}},
     ToBytes({0x00, 0x11, 0x22, 0x33}),  // red 0x11, green 0x22, blue 0x33, alpha 0 ignored
     {0xFF112233}},
    {"V5EightBit",
     {.headerSize = 124, .width = 2, .height = 1, .bitsPerPixel = 8, .coloursUsed = 2, .palette = {0xABCDEF, 0x123456}},
     ToBytes({1, 0, 0, 0}),
     {0xFF123456, 0xFFABCDEF}},
    {"V5TwentyFourBitIgnoresMasksWithoutBitfields",
     {.headerSize = 124, .width = 1, .height = 1, .bitsPerPixel = 24, .masks = {0xFF, 0xFF00, 0xFF0000, 0}},
     ToBytes({0x33, 0x22, 0x11, 0}),
     {0xFF112233}},
    {"PixelOffsetHonouredPastGap",
     {.width = 1, .height = 1, .bitsPerPixel = 8, .coloursUsed = 1, .palette = {0x0A0B0C}},
     ToBytes({0, 0, 0, 0}),
     {0xFF0A0B0C},
     /*gap=*/6},
    {"TwentyFourBitColourTableSteppedOver",
     {.width = 1, .height = 1, .bitsPerPixel = 24, .coloursUsed = 2, .palette = {0x999999, 0x888888}},
     ToBytes({0x03, 0x02, 0x01, 0}),
     {0xFF010203}},
};

class BmpPixelFormats : public testing::TestWithParam<PixelCase> {};

TEST_P(BmpPixelFormats, DecodesOpaquePixelsTopRowFirst)
{
    const PixelCase& test = GetParam();
    const auto decoded = codecs::DecodeBmp(BmpFile(test.fields, test.bits, test.gap), codecs::WholePicture);
    ASSERT_TRUE(decoded) << decoded.Reason();
    const int height = std::abs(test.fields.height);
    EXPECT_EQ(decoded->bitsPerPixel, test.fields.bitsPerPixel);
    EXPECT_EQ(decoded->image.width, test.fields.width);
    EXPECT_EQ(decoded->image.height, height);
    EXPECT_EQ(decoded->image.region.width, test.fields.width);
    EXPECT_EQ(decoded->image.region.height, height);
    EXPECT_FALSE(decoded->image.hasAlpha);
    EXPECT_EQ(decoded->image.pixels, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BmpPixelFormats, testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpPixelOffset, OffsetInsideColourTableShortensIt)
{
    // The table declares two colours but the bits start after the first: index 1 is black.
    const DibFields fields{.width = 2, .height = 1, .bitsPerPixel = 8, .coloursUsed = 2, .palette = {0x0A0B0C, 0x777777}};
    Bytes file = BmpFile(fields, ToBytes({0, 1, 0, 0}));
    const std::size_t secondColour = 14 + 40 + 4;
    file.erase(file.begin() + secondColour, file.begin() + secondColour + 4);
    PutLittleEndian(file, 10, secondColour, 4);

    const auto decoded = codecs::DecodeBmp(file, codecs::WholePicture);
    ASSERT_TRUE(decoded) << decoded.Reason();
    EXPECT_EQ(decoded->image.pixels, (std::vector<std::uint32_t>{0xFF0A0B0C, kBlack}));
}

TEST(DecodeDib, TakesInfoBlockAndBitsApart)
{
    // As metafile records carry them: the info block and the bits in separate places.
    const DibFields fields{.width = 2, .height = 1, .bitsPerPixel = 4, .palette = {0x000000, 0xFFFFFF}};
    Bytes info = bmptest::DibInfo(fields);
    const auto decoded = codecs::DecodeDib(info, ToBytes({0x10, 0, 0, 0}), codecs::WholePicture);
    ASSERT_TRUE(decoded) << decoded.Reason();
    EXPECT_EQ(decoded->bitsPerPixel, 4);
    EXPECT_EQ(decoded->image.pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, kBlack}));
}

// A V5 header may link or embed an ICC profile; the colours are shown as stored, and the
// picture says so. The standard colour spaces need no note.
TEST(BmpColourSpace, AProfileIsNotedAndNotApplied)
{
    const struct {
        const char* type;
        bool noted;
    } cases[] = {{"MBED", true}, {"LINK", true}, {"sRGB", false}, {"Win ", false}};
    for (const auto& c : cases) {
        const DibFields fields{.headerSize = 124, .width = 1, .height = 1, .bitsPerPixel = 24};
        Bytes file = BmpFile(fields, ToBytes({0x0C, 0x0B, 0x0A, 0}));
        // The type is a four-character code, stored as a little-endian number.
        PutLittleEndian(file, 14 + 56, std::uint32_t(c.type[0]) << 24 | std::uint32_t(c.type[1]) << 16 |
                                           std::uint32_t(c.type[2]) << 8 | std::uint32_t(c.type[3]), 4);
        const auto decoded = codecs::DecodeBmp(file, codecs::WholePicture);
        ASSERT_TRUE(decoded) << decoded.Reason();
        EXPECT_EQ(decoded->image.pixels, (std::vector<std::uint32_t>{0xFF0A0B0C})) << c.type;
        EXPECT_EQ(decoded->image.notes.size(), c.noted ? 1u : 0u) << c.type;
    }
}

// A box that shows part of a bitmap gets exactly that part, in every pixel format and row
// order: each pixel as the whole picture's decoding has it. The bits are a pattern of
// arbitrary bytes, so that every pixel of the 11 x 7 picture differs from its neighbours.
TEST(BmpVisiblePart, IsThePartOfTheWholePicture)
{
    const codecs::PixelRect part{3, 2, 5, 4};
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < palette.size(); ++i)
        palette[i] = i * 0x010305u;
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        for (int height : {7, -7}) {
            const DibFields fields{.width = 11, .height = height, .bitsPerPixel = bits,
                                   .palette = bits <= 8 ? std::vector<std::uint32_t>(palette.begin(), palette.begin() + (1 << bits)) : std::vector<std::uint32_t>{}};
            Bytes rows(static_cast<std::size_t>((11 * bits + 31) / 32 * 4 * 7));
            for (std::size_t i = 0; i < rows.size(); ++i)
                rows[i] = static_cast<std::byte>(i * 37 + 11);
            const Bytes file = BmpFile(fields, rows);
            const auto whole = codecs::DecodeBmp(file, codecs::WholePicture);
            const auto shown = codecs::DecodeBmp(file, [&](int, int) { return part; });
            ASSERT_TRUE(whole && shown) << bits << " bits: " << shown.Reason();
            std::vector<std::uint32_t> expected;
            for (int y = part.y; y < part.y + part.height; ++y)
                for (int x = part.x; x < part.x + part.width; ++x)
                    expected.push_back(whole->image.pixels[static_cast<std::size_t>(y * 11 + x)]);
            EXPECT_EQ(shown->image.pixels, expected) << bits << " bits, height " << height;
            EXPECT_EQ(shown->image.width, 11);
            EXPECT_EQ(shown->image.region.x, part.x);
            EXPECT_EQ(shown->image.region.height, part.height);
            EXPECT_EQ(shown->bottomLeft, whole->image.pixels[6 * 11] & 0x00FFFFFFu) << bits << " bits, height " << height;
        }
    }
}

}  // namespace
