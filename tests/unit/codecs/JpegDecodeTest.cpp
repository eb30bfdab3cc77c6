#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/codecs/jpeg/Jpeg.h"
#include "tests/support/jpeg/JpegFixtures.h"

namespace codecs {
namespace {

using test::Argb;
using test::ChannelDistance;
using test::EncodeJpeg;
using test::JpegOptions;
using test::MakeSamples;
using test::Samples;

// JPEG is lossy; inside a flat area of a picture encoded at quality 90 a decoded colour
// stays this close to the one encoded.
constexpr int kFlatTolerance = 8;

// 64x32 in four flat quadrants of 32x16, whole blocks at every chroma sampling, so the
// centre of each quadrant decodes to its own colour.
constexpr int kWidth = 64;
constexpr int kHeight = 32;
Samples Quadrants(int components, const std::vector<std::vector<std::uint8_t>>& colours)
{
    return MakeSamples(kWidth, kHeight, components, [&](int x, int y) {
        return colours[static_cast<std::size_t>((y >= kHeight / 2) * 2 + (x >= kWidth / 2))];
    });
}
const std::vector<std::vector<std::uint8_t>> kColours = {{220, 30, 30}, {30, 200, 60}, {40, 60, 210}, {230, 210, 40}};
const std::vector<std::uint32_t> kColoursDecoded = {Argb(220, 30, 30), Argb(30, 200, 60), Argb(40, 60, 210),
                                                    Argb(230, 210, 40)};
const std::vector<std::vector<std::uint8_t>> kGreys = {{30}, {100}, {170}, {240}};
const std::vector<std::uint32_t> kGreysDecoded = {Argb(30, 30, 30), Argb(100, 100, 100), Argb(170, 170, 170),
                                                  Argb(240, 240, 240)};
// Cyan ink, magenta and yellow ink (red), half black, no ink (white).
const std::vector<std::vector<std::uint8_t>> kInks = {{255, 0, 0, 0}, {0, 255, 255, 0}, {0, 0, 0, 128}, {0, 0, 0, 0}};
const std::vector<std::uint32_t> kInksDecoded = {Argb(0, 255, 255), Argb(255, 0, 0), Argb(127, 127, 127),
                                                 Argb(255, 255, 255)};
// The same inks as Adobe's programs store them, 255 meaning no ink.
std::vector<std::vector<std::uint8_t>> Inverted(std::vector<std::vector<std::uint8_t>> inks)
{
    for (auto& pixel : inks)
        for (auto& ink : pixel)
            ink = static_cast<std::uint8_t>(255 - ink);
    return inks;
}

Decoded<Image> DecodeWhole(const std::vector<std::byte>& file)
{
    return DecodeJpeg(file, WholePicture);
}

// The 600x400 a backdrop shows.
Decoded<Image> DecodeBackdrop(const std::vector<std::byte>& file)
{
    return DecodeJpeg(file, [](int, int) { return PixelRect{0, 0, 600, 400}; });
}

void ExpectQuadrants(const Image& image, const std::vector<std::uint32_t>& expected)
{
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ASSERT_EQ(image.pixels.size(), std::size_t{kWidth * kHeight});
    const int centres[4][2] = {{16, 8}, {48, 8}, {16, 24}, {48, 24}};
    for (std::size_t quadrant = 0; quadrant < 4; ++quadrant) {
        const auto [x, y] = centres[quadrant];
        const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y * kWidth + x)];
        EXPECT_LE(ChannelDistance(pixel, expected[quadrant]), kFlatTolerance)
            << "quadrant " << quadrant << std::hex << ": got " << pixel << ", expected " << expected[quadrant];
        EXPECT_EQ(pixel >> 24, 0xFFu) << "JPEG pixels are opaque";
    }
    EXPECT_FALSE(image.hasAlpha);
}

struct KindCase {
    std::string name;
    Samples samples;
    JpegOptions options;
    std::vector<std::uint32_t> expected;
};

void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.name;
}

class JpegKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(JpegKindTest, DecodesToTheEncodedColours)
{
    const auto& kind = GetParam();
    const auto image = DecodeWhole(EncodeJpeg(kind.samples, kind.options));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->region.x, 0);
    EXPECT_EQ(image->region.y, 0);
    EXPECT_EQ(image->region.width, kWidth);
    EXPECT_EQ(image->region.height, kHeight);
    ExpectQuadrants(*image, kind.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegKindTest,
    testing::Values(
        KindCase{"Baseline", Quadrants(3, kColours), {}, kColoursDecoded},
        KindCase{"BaselineFullChroma", Quadrants(3, kColours), {.lumaSampling = 1}, kColoursDecoded},
        KindCase{"Progressive", Quadrants(3, kColours), {.progressive = true}, kColoursDecoded},
        KindCase{"Greyscale", Quadrants(1, kGreys), {}, kGreysDecoded},
        KindCase{"GreyscaleProgressive", Quadrants(1, kGreys), {.progressive = true}, kGreysDecoded},
        KindCase{"CmykAdobe", Quadrants(4, Inverted(kInks)), {}, kInksDecoded},
        KindCase{"CmykWithoutAdobeMarker", Quadrants(4, kInks), {.adobeMarker = false}, kInksDecoded},
        KindCase{"YcckAdobe", Quadrants(4, Inverted(kInks)), {.ycck = true}, kInksDecoded},
        KindCase{"CmykAdobeProgressive", Quadrants(4, Inverted(kInks)), {.progressive = true}, kInksDecoded}),
    [](const auto& info) { return info.param.name; });

// Without the marker a decoder cannot tell YCCK from CMYK (libjpeg takes it for CMYK), so its
// colours are wrong, but the picture still loads.
TEST(JpegDecodeTest, YcckWithoutAdobeMarkerStillDecodes)
{
    const auto image = DecodeWhole(EncodeJpeg(Quadrants(4, kInks), {.ycck = true, .adobeMarker = false}));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->pixels.size(), std::size_t{kWidth * kHeight});
}

// A photo's ICC profile is not applied; the picture says so, for the lint.
TEST(JpegDecodeTest, AColourProfileIsNoted)
{
    const std::vector<std::byte> plain = EncodeJpeg(Quadrants(3, kColours));
    // An APP2 marker right after the start of image: its length, the ICC identifier, the
    // chunk's number and count, and a few bytes standing for the profile.
    std::vector<std::byte> profiled(plain.begin(), plain.begin() + 2);
    for (int byte : {0xFF, 0xE2, 0, 2 + 12 + 2 + 4})
        profiled.push_back(std::byte(byte));
    for (char c : std::string_view("ICC_PROFILE\0", 12))
        profiled.push_back(std::byte(c));
    for (int byte : {1, 1, 0, 0, 0, 0})
        profiled.push_back(std::byte(byte));
    profiled.insert(profiled.end(), plain.begin() + 2, plain.end());

    const auto withProfile = DecodeWhole(profiled);
    ASSERT_TRUE(withProfile) << withProfile.Reason();
    EXPECT_EQ(withProfile->notes, std::vector<std::string>{kColourProfileNote});
    const auto without = DecodeWhole(plain);
    ASSERT_TRUE(without) << without.Reason();
    EXPECT_TRUE(without->notes.empty());
    EXPECT_EQ(withProfile->pixels, without->pixels);
}

// Cuts the file at `fraction` of the way through its entropy-coded data.
void Truncate(std::vector<std::byte>& file, double fraction)
{
    const std::size_t data = test::ScanDataOffset(file);
    file.resize(data + static_cast<std::size_t>(static_cast<double>(file.size() - data) * fraction));
}

// libjpeg only warns about these and fills what is missing with grey; the file loads.
struct WarningCase {
    std::string name;
    JpegOptions options;
    std::function<void(std::vector<std::byte>&)> damage;
};
void PrintTo(const WarningCase& warning, std::ostream* out)
{
    *out << warning.name;
}

class JpegWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(JpegWarningTest, DecodesWhatIsThere)
{
    auto file = EncodeJpeg(Quadrants(3, kColours), GetParam().options);
    GetParam().damage(file);
    const auto image = DecodeWhole(file);
    ASSERT_TRUE(image) << image.Reason();
    ASSERT_EQ(image->pixels.size(), std::size_t{kWidth * kHeight});
    EXPECT_EQ(image->region.width, kWidth);
    EXPECT_EQ(image->region.height, kHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, JpegWarningTest,
    testing::Values(
        WarningCase{"TruncatedBaseline", {}, [](auto& file) { Truncate(file, 0.5); }},
        // Its first scan, the DC of all components, loses its end.
        WarningCase{"TruncatedProgressive", {.progressive = true},
                    [](auto& file) { file.resize(test::ScanDataOffset(file) + 4); }},
        WarningCase{"NoScanData", {}, [](auto& file) { Truncate(file, 0); }},
        WarningCase{"JunkBetweenMarkers", {},
                    [](auto& file) {
                        const auto frame = static_cast<std::ptrdiff_t>(test::FrameHeaderOffset(file));
                        file.insert(file.begin() + frame, 3, std::byte{0x5A});
                    }}),
    [](const auto& info) { return info.param.name; });

// The first row of blocks comes first in the file and survives the cut.
TEST(JpegDecodeTest, TruncatedFileKeepsTheRowsItHas)
{
    auto file = EncodeJpeg(Quadrants(3, kColours));
    Truncate(file, 0.75);
    const auto image = DecodeWhole(file);
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_LE(ChannelDistance(image->pixels[8 * kWidth + 16], kColoursDecoded[0]), kFlatTolerance);
}

struct FailureCase {
    std::string name;
    std::function<std::vector<std::byte>()> file;
    // Known from the header alone, so a picture nothing of which is seen fails as well.
    bool refusedFromHeader = true;
};
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class JpegFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(JpegFailureTest, FailsToLoad)
{
    const auto file = GetParam().file();
    EXPECT_FALSE(DecodeBackdrop(file));
    if (GetParam().refusedFromHeader) {
        EXPECT_FALSE(DecodeJpeg(file, [](int, int) { return PixelRect{}; })) << "header only";
    }
}

std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

std::vector<std::byte> WithFrameByte(std::size_t offset, int value)
{
    auto file = EncodeJpeg(Quadrants(3, kColours));
    file.at(test::FrameHeaderOffset(file) + offset) = static_cast<std::byte>(value);
    return file;
}

std::vector<std::byte> Claiming(int width, int height, const JpegOptions& options = {})
{
    auto file = EncodeJpeg(Quadrants(3, kColours), options);
    test::SetClaimedSize(file, width, height);
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, JpegFailureTest,
    testing::Values(
        FailureCase{"Empty", [] { return std::vector<std::byte>{}; }},
        FailureCase{"NotAJpeg", [] { return Bytes({'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}); }},
        FailureCase{"StartMarkerOnly", [] { return Bytes({0xFF, 0xD8}); }},
        FailureCase{"EndsInTheHeader",
                    [] {
                        auto file = EncodeJpeg(Quadrants(3, kColours));
                        file.resize(test::FrameHeaderOffset(file) + 6);
                        return file;
                    }},
        // Byte 4 of the frame header is the sample precision, byte 9 the component count.
        FailureCase{"CorruptPrecision", [] { return WithFrameByte(4, 7); }},
        FailureCase{"CorruptComponentCount", [] { return WithFrameByte(9, 0); }},
        FailureCase{"ZeroWidth", [] { return Claiming(0, kHeight); }},
        // Above the limits of Image.h: refused from the header alone.
        FailureCase{"WiderThanTheLimit", [] { return Claiming(40000, 10); }},
        FailureCase{"MoreBytesThanTheLimit", [] { return Claiming(30000, 30000); }},
        // Within the limits, but a progressive picture this large at full chroma resolution
        // would hold 384 MiB of coefficients.
        FailureCase{"ProgressiveBeyondWorkingMemory", [] { return Claiming(8192, 8192, {.progressive = true, .lumaSampling = 1}); },
                    false},
        // Every bit of every coefficient in its own scan: 704 scans.
        FailureCase{"TooManyScans", [] { return EncodeJpeg(Quadrants(1, kGreys), {.scanPerBit = true}); }, false}),
    [](const auto& info) { return info.param.name; });

// Pictures at the limits load; their missing data decodes as grey.
struct LargeCase {
    std::string name;
    int width;
    int height;
    JpegOptions options;
};

void PrintTo(const LargeCase& large, std::ostream* out)
{
    *out << large.name;
}

class JpegLargeTest : public testing::TestWithParam<LargeCase> {};

TEST_P(JpegLargeTest, LoadsTheVisiblePart)
{
    const auto& large = GetParam();
    const auto image = DecodeBackdrop(Claiming(large.width, large.height, large.options));
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->width, large.width);
    EXPECT_EQ(image->height, large.height);
    EXPECT_EQ(image->region.width, std::min(600, large.width));
    EXPECT_EQ(image->region.height, std::min(400, large.height));
}

INSTANTIATE_TEST_SUITE_P(
    Large, JpegLargeTest,
    testing::Values(LargeCase{"WidestAllowed", 32768, 8, {}},
                    LargeCase{"MostBytesAllowed", 8192, 8192, {}},
                    // A 24-megapixel photo saved progressively needs 69 MiB of coefficients.
                    LargeCase{"ProgressivePhoto", 6000, 4000, {.progressive = true}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace codecs
