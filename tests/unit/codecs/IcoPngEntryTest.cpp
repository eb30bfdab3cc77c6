// PNG-coded icon images, decoded through libpng from memory.

#include <gtest/gtest.h>
#include <png.h>

#include <functional>

#include "platform/codecs/dib/Ico.h"
#include "tests/support/pictures/BmpWriter.h"

namespace {

using bmptest::Bytes;
using bmptest::ToBytes;

// Writes a PNG of 8-bit samples; `samples` holds the rows one after the other.
// `extra` writes chunks of its own between the header and the image data.
Bytes WritePng(int width, int height, int colourType, const std::vector<std::uint8_t>& samples,
               int interlace = PNG_INTERLACE_NONE, const std::function<void(png_structp)>& extra = {})
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep data, png_size_t length) {
            auto& bytes = *static_cast<Bytes*>(png_get_io_ptr(writer));
            for (png_size_t i = 0; i < length; ++i)
                bytes.push_back(static_cast<std::byte>(data[i]));
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (extra)
        extra(png);
    const int passes = png_set_interlace_handling(png);
    const std::size_t rowBytes = samples.size() / static_cast<std::size_t>(height);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_write_row(png, samples.data() + rowBytes * static_cast<std::size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

codecs::Decoded<codecs::Image> DecodePngIcon(const Bytes& png, const codecs::VisiblePart& visible = codecs::WholePicture)
{
    return codecs::DecodeIco(bmptest::IcoFile({{32, 32, 32, png}}), visible);
}

// A chunk of `type` whose length field claims `length` but which holds only `data` (and no
// checksum): what a hostile file looks like to a reader that trusts the length.
Bytes ClaimingChunk(const char* type, std::uint32_t length, const Bytes& data)
{
    Bytes chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<std::byte>(length >> shift));
    for (int i = 0; i < 4; ++i)
        chunk.push_back(static_cast<std::byte>(type[i]));
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

// `png` with `chunk` put right after its header chunk.
Bytes AfterHeader(Bytes png, const Bytes& chunk)
{
    constexpr std::size_t kEndOfHeader = 8 + 25;
    png.insert(png.begin() + kEndOfHeader, chunk.begin(), chunk.end());
    return png;
}

struct PngCase {
    const char* name;
    int width;
    int colourType;
    std::vector<std::uint8_t> samples;  // one row
    std::vector<std::uint32_t> expected;  // premultiplied ARGB
};

std::ostream& operator<<(std::ostream& out, const PngCase& test) { return out << test.name; }

const PngCase kPngCases[] = {
    {"RgbaPremultiplied", 2, PNG_COLOR_TYPE_RGB_ALPHA, {255, 0, 0, 128, 0, 0, 255, 255}, {0x80800000, 0xFF0000FF}},
    {"RgbaFullyTransparent", 1, PNG_COLOR_TYPE_RGB_ALPHA, {10, 20, 30, 0}, {0}},
    {"RgbOpaque", 1, PNG_COLOR_TYPE_RGB, {1, 2, 3}, {0xFF010203}},
    {"GreyWithAlpha", 1, PNG_COLOR_TYPE_GRAY_ALPHA, {200, 255}, {0xFFC8C8C8}},
};

class IcoPngEntry : public testing::TestWithParam<PngCase> {};

TEST_P(IcoPngEntry, DecodesToPremultipliedPixels)
{
    const PngCase& test = GetParam();
    const auto image = DecodePngIcon(WritePng(test.width, 1, test.colourType, test.samples));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->width, test.width);
    EXPECT_EQ(image->height, 1);
    EXPECT_TRUE(image->hasAlpha);
    EXPECT_EQ(image->pixels, test.expected);
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, IcoPngEntry, testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IcoPngEntry, WidthAtTheLimitDecodesAndOneMoreFails)
{
    EXPECT_TRUE(DecodePngIcon(WritePng(32768, 1, PNG_COLOR_TYPE_GRAY, std::vector<std::uint8_t>(32768))));
    EXPECT_FALSE(DecodePngIcon(WritePng(32769, 1, PNG_COLOR_TYPE_GRAY, std::vector<std::uint8_t>(32769))));
}

// Only the part a box shows is kept, from plain and interlaced images alike: here rows 3 and
// 4, columns 2 to 4, of an 8 x 8 grey image whose sample is 8 * row + column.
TEST(IcoPngEntry, KeepsOnlyTheVisiblePart)
{
    std::vector<std::uint8_t> samples(64);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(i);
    const auto grey = [](std::uint32_t v) { return 0xFF000000u | v << 16 | v << 8 | v; };
    const std::vector<std::uint32_t> expected{grey(26), grey(27), grey(28), grey(34), grey(35), grey(36)};
    for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
        const auto image = DecodePngIcon(WritePng(8, 8, PNG_COLOR_TYPE_GRAY, samples, interlace),
                                         [](int, int) { return codecs::PixelRect{2, 3, 3, 2}; });
        ASSERT_TRUE(image) << image.Reason();
        EXPECT_EQ(image->width, 8);
        EXPECT_EQ(image->region.x, 2);
        EXPECT_EQ(image->region.y, 3);
        EXPECT_EQ(image->pixels, expected) << "interlace " << interlace;
    }
}

// Text, colour profiles and the like are never shown: a text chunk larger than any chunk the
// decoder holds is stepped over, and one claiming a gigabyte that the entry does not hold is
// refused as cut short, without the gigabyte ever being asked for.
TEST(IcoPngEntry, UnusedChunksAreSteppedOverWhateverLengthTheyClaim)
{
    const std::vector<std::uint8_t> pixel{1, 2, 3, 255};
    const Bytes png = WritePng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, pixel);
    const std::vector<png_byte> text(200 * 1024, 'x');
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP"}) {
        const auto large = DecodePngIcon(WritePng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, pixel, PNG_INTERLACE_NONE, [&](png_structp writer) {
            png_write_chunk(writer, reinterpret_cast<png_const_bytep>(type), text.data(), text.size());
        }));
        ASSERT_TRUE(large) << type << ": " << large.Reason();
        EXPECT_EQ(large->pixels, (std::vector<std::uint32_t>{0xFF010203})) << type;
        const auto claimed = DecodePngIcon(AfterHeader(png, ClaimingChunk(type, 0x44900000, ToBytes({'C', 0}))));
        EXPECT_FALSE(claimed) << type;
        EXPECT_EQ(claimed.Reason(), "the 32 x 32 image: the PNG image is damaged: entry ends early") << type;
    }
}

struct BrokenPng {
    const char* name;
    std::function<void(Bytes&)> damage;
};

std::ostream& operator<<(std::ostream& out, const BrokenPng& test) { return out << test.name; }

const BrokenPng kBrokenPngs[] = {
    {"SignatureOnly", [](Bytes& png) { png.resize(8); }},
    {"CutInHeader", [](Bytes& png) { png.resize(20); }},
    {"CutInImageData", [](Bytes& png) { png.resize(png.size() - 20); }},
    {"HeaderChecksumWrong", [](Bytes& png) { png[29] ^= std::byte{0xFF}; }},
    {"ImageDataCorrupt", [](Bytes& png) {
         for (std::size_t i = 41; i < 49; ++i)
             png[i] = std::byte{0xFF};
     }},
};

class IcoBrokenPngEntry : public testing::TestWithParam<BrokenPng> {};

TEST_P(IcoBrokenPngEntry, Fails)
{
    // A 4 × 4 RGBA picture: IHDR at 8..32, then the IDAT chunk.
    Bytes png = WritePng(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, std::vector<std::uint8_t>(64, 0x7F));
    ASSERT_TRUE(DecodePngIcon(png));
    GetParam().damage(png);
    EXPECT_FALSE(DecodePngIcon(png));
}

INSTANTIATE_TEST_SUITE_P(Damage, IcoBrokenPngEntry, testing::ValuesIn(kBrokenPngs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
