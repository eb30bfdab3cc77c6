// A box that shows part of a metafile gets exactly that part of the whole playback: shapes,
// hatches (which repeat from the picture's origin, not the box's), exclusive-or and text.

#include <gtest/gtest.h>

#include "platform/codecs/metafile/Metafile.h"
#include "tests/support/pictures/MetafileBuilder.h"

namespace codecs::test {
namespace {

// Builds a picture of 2540 by 2540 units, which the test expects to play back at 96 by 96 pixels.
// The first number in a create record is the handle that the next SelectObject names. The hatched
// ellipse and rectangle come before the switch to exclusive-or, so the green rectangle's colours
// depend on what is already painted beneath it.
std::vector<std::byte> Drawing()
{
    constexpr std::int32_t kHatched = 2;
    constexpr std::int32_t kDiagonalCross = 5;
    constexpr std::int32_t kXor = 7;
    EmfBuilder emf(2540, 2540);
    emf.Record(emr::CreateBrush, {1, kHatched, kRed, kDiagonalCross}).Record(emr::SelectObject, {1});
    emf.Record(emr::CreatePen, {2, 0, 3, 0, kBlue}).Record(emr::SelectObject, {2});
    emf.Record(emr::Ellipse, {7, 5, 71, 60}).Record(emr::Rectangle, {30, 40, 90, 90});
    emf.Record(emr::SetRop2, {kXor}).Record(emr::CreateBrush, {3, 0, kGreen, 0}).Record(emr::SelectObject, {3});
    emf.Record(emr::Rectangle, {20, 20, 50, 80});
    emf.Record(emr::CreateFont, FontFields(4, -14, u"Liberation Sans")).Record(emr::SelectObject, {4});
    emf.Record(emr::ExtTextOutW, ExtTextOutFields(12, 66, u"Disc"));
    return emf.Build();
}

TEST(MetafileVisiblePart, IsThePartOfTheWholePlayback)
{
    const auto file = Drawing();
    const auto whole = RenderMetafile(file, WholePicture);
    ASSERT_TRUE(whole) << whole.Reason();
    // The full picture, an inner part away from the hatch's origin, a part hanging over the bottom
    // edge (60 + 44 = 104, so 36 of its 44 rows remain) and the last pixel alone.
    for (const PixelRect part : {PixelRect{0, 0, 96, 96}, PixelRect{3, 5, 41, 33}, PixelRect{10, 60, 76, 44}, PixelRect{95, 95, 1, 1}}) {
        const auto shown = RenderMetafile(file, [&](int, int) { return part; });
        ASSERT_TRUE(shown) << shown.Reason();
        EXPECT_EQ(shown->width, 96);
        EXPECT_EQ(shown->height, 96);
        const PixelRect clipped = ClipToPicture(part, 96, 96);
        // Stops here on a mismatch, because the loop below uses clipped.width as the row length of
        // shown->pixels and would otherwise compare the wrong pixels.
        ASSERT_EQ(shown->region.width, clipped.width);
        ASSERT_EQ(shown->region.height, clipped.height);
        int differing = 0;
        for (int y = 0; y < clipped.height; ++y)
            for (int x = 0; x < clipped.width; ++x)
                differing += shown->pixels[static_cast<std::size_t>(y * clipped.width + x)] != PixelAt(*whole, clipped.x + x, clipped.y + y);
        EXPECT_EQ(differing, 0) << "part at " << part.x << "," << part.y;
    }
}

}  // namespace
}  // namespace codecs::test
