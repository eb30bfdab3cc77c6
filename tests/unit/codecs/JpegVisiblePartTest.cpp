/*
 * Checks that decoding just the visible part of a JPEG gives the pixels a whole decode has at the
 * same place. Pattern makes the samples, EncodeJpeg turns them into a file, and DecodeJpeg reads
 * that file twice: with WholePicture for the reference, then with a callback that is told the
 * picture's size and returns the wanted rectangle. The parameterised test runs each encoding
 * against each rectangle, including ones that overhang or miss the picture. A last test asks for
 * an empty rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/codecs/jpeg/Jpeg.h"
#include "tests/support/jpeg/JpegFixtures.h"

namespace codecs {
namespace {

using test::EncodeJpeg;
using test::JpegOptions;

// The sides differ so that a width and a height in the wrong order would show.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// A decoded part differs from the same pixels of a whole decode only where libjpeg smooths
// chroma across the edge of the blocks it was asked for.
constexpr int kPartTolerance = 3;

// Varies quickly enough in both directions that a part taken a pixel off shows.
test::Samples Pattern(int components)
{
    return test::MakeSamples(kWidth, kHeight, components, [components](int x, int y) {
        const auto wave = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.31 + y * 0.17));
        if (components == 1)
            return std::vector<std::uint8_t>{wave};
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(x * 255 / kWidth),
                                         static_cast<std::uint8_t>(y * 255 / kHeight), wave};
    });
}

struct Encoding {
    std::string name;
    int components;
    JpegOptions options;
};

struct PartCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    std::string name;
    PixelRect visible;
    PixelRect expected;  // the region decoded
};

// GoogleTest finds these overloads through argument-dependent lookup and prints the name of a
// failing parameter instead of its raw bytes.
void PrintTo(const Encoding& encoding, std::ostream* out)
{
    *out << encoding.name;
}
void PrintTo(const PartCase& part, std::ostream* out)
{
    *out << part.name;
}

class JpegVisiblePartTest : public testing::TestWithParam<std::tuple<Encoding, PartCase>> {};

TEST_P(JpegVisiblePartTest, DecodesTheClippedPartAsAWholeDecodeWould)
{
    const Encoding& encoding = std::get<0>(GetParam());
    const PartCase& part = std::get<1>(GetParam());
    const auto file = EncodeJpeg(Pattern(encoding.components), encoding.options);
    const auto whole = DecodeJpeg(file, WholePicture);
    ASSERT_TRUE(whole) << whole.Reason();

    // Starting from zero makes the size checks below fail if the callback is never called.
    int askedWidth = 0;
    int askedHeight = 0;
    const auto image = DecodeJpeg(file, [&](int width, int height) {
        askedWidth = width;
        askedHeight = height;
        return part.visible;
    });
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(askedWidth, kWidth);
    EXPECT_EQ(askedHeight, kHeight);
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    const PixelRect& region = image->region;
    EXPECT_EQ(region.x, part.expected.x);
    EXPECT_EQ(region.y, part.expected.y);
    EXPECT_EQ(region.width, part.expected.width);
    EXPECT_EQ(region.height, part.expected.height);
    // Asserted, not merely expected: the loops below index the pixels by the region's size and
    // would run past a shorter buffer.
    ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(region.width * region.height));

    // Rows of the part are region.width apart, those of the whole picture kWidth. For Centre, the
    // part's first pixel is compared with index 30 * 200 + 60 = 6060 of the whole. An empty region
    // skips the loops and leaves worst at 0.
    int worst = 0;
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
            worst = std::max(worst, test::ChannelDistance(image->pixels[static_cast<std::size_t>(y * region.width + x)],
                                                          whole->pixels[static_cast<std::size_t>(
                                                              (region.y + y) * kWidth + region.x + x)]));
    EXPECT_LE(worst, kPartTolerance);
}

// Four encodings times fourteen rectangles give 56 tests. OverTheTopLeft spans x from -20 to 30
// and y from -10 to 20, so 30 by 20 pixels remain. AboveTheTop ends at row 0, which is exclusive,
// and leaves nothing. FarBeyondTheRight has a right edge that doesn't fit an int, so adding x and
// width as ints would overflow.
INSTANTIATE_TEST_SUITE_P(
    Parts, JpegVisiblePartTest,
    testing::Combine(
        testing::Values(Encoding{"Baseline", 3, {}}, Encoding{"FullChroma", 3, {.lumaSampling = 1}},
                        Encoding{"Progressive", 3, {.progressive = true}}, Encoding{"Greyscale", 1, {}}),
        testing::Values(
            PartCase{"Centre", {60, 30, 80, 40}, {60, 30, 80, 40}},
            PartCase{"CentredButton", {62, 28, 76, 44}, {62, 28, 76, 44}},
            PartCase{"TopLeft", {0, 0, 50, 30}, {0, 0, 50, 30}},
            PartCase{"OnBlockEdges", {32, 32, 48, 48}, {32, 32, 48, 48}},
            PartCase{"BottomRightCorner", {199, 99, 1, 1}, {199, 99, 1, 1}},
            PartCase{"OverTheTopLeft", {-20, -10, 50, 30}, {0, 0, 30, 20}},
            PartCase{"BackdropOfASmallPicture", {0, 0, 600, 400}, {0, 0, kWidth, kHeight}},
            PartCase{"OverTheBottomRight", {150, 80, 600, 400}, {150, 80, 50, 20}},
            PartCase{"BeyondTheRight", {300, 0, 10, 10}, {}},
            PartCase{"AboveTheTop", {0, -50, 10, 50}, {}},
            PartCase{"NoWidth", {10, 10, 0, 5}, {}},
            PartCase{"NegativeHeight", {10, 10, 5, -5}, {}},
            PartCase{"FarBeyondTheRight", {INT_MAX - 5, 0, 100, 10}, {}},
            PartCase{"FromFarLeft", {INT_MIN, 0, INT_MAX, 10}, {}})),
    [](const auto& info) { return std::get<0>(info.param).name + std::get<1>(info.param).name; });

// A picture nothing of which is seen is only checked, not decoded.
TEST(JpegVisiblePartTest, EmptyPartReadsTheHeaderOnly)
{
    const auto file = EncodeJpeg(Pattern(3));
    const auto image = DecodeJpeg(file, [](int, int) { return PixelRect{}; });
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    EXPECT_EQ(image->region.width, 0);
    EXPECT_EQ(image->region.height, 0);
    EXPECT_TRUE(image->pixels.empty());
}

}  // namespace
}  // namespace codecs
