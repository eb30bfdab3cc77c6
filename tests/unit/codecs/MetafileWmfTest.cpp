/*
 * Builds small WMF files record by record, plays them back with RenderMetafile and checks the
 * picture's size, single pixels or the box that a colour fills. Record parameters go in as raw
 * words in file order, so rectangles, positions and extents carry y before x. Objects are selected
 * by slot number, which makes the order of create and delete records decide what a later
 * SelectObject picks.
 */
#include <gtest/gtest.h>

#include "platform/codecs/metafile/Metafile.h"
#include "tests/support/pictures/MetafileBuilder.h"

namespace codecs::test {
namespace {

bool SameBox(PixelRect a, PixelRect b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

// In the tests after the placement ones, a box of 96 units at 96 units per inch makes one
// logical unit one pixel.

// Selects a red brush and the null pen; the objects take slots 0 and 1.
WmfBuilder& RedBrush(WmfBuilder& wmf)
{
    // The fixed slot numbers hold only while the object table is empty, so this has to run before
    // any other create record. Without the null pen a rectangle would get an outline, and its red
    // box would no longer be the whole shape.
    wmf.Record(wmf::CreateBrush, Fields().U16(0).U32(kRed).U16(0)).Record(wmf::SelectObject, {0});
    wmf.Record(wmf::CreatePen, Fields().U16(5).I16(0).I16(0).U32(0)).Record(wmf::SelectObject, {1});
    return wmf;
}

TEST(MetafileWmf, PictureSizeIsTheBoundingBoxAt96Dpi)
{
    // The size is extent * 96 / inch, rounded: 1440 units at 720 per inch give 1440 * 96 / 720 =
    // 192 pixels. Where the box lies does not matter, and swapped top and bottom still give a
    // positive height.
    struct Case {
        std::int16_t left, top, right, bottom;
        std::uint16_t inch;
        int width, height;  // 0: refused
    } cases[] = {
        {0, 0, 1440, 720, 1440, 96, 48},
        {100, 200, 1540, 920, 1440, 96, 48},
        {0, 0, 1440, 720, 720, 192, 96},
        {0, 0, 1000, 1000, 2540, 38, 38},   // 37.8 rounded
        {0, 720, 1440, 0, 1440, 96, 48},    // a box given upside down
        {0, 0, 1440, 720, 0, 0, 0},         // no units per inch
        {0, 0, 0, 720, 1440, 0, 0},         // nothing to show
        {-32768, 0, 32767, 10, 1, 0, 0},    // 6.3 million pixels wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right - c.left << " x " << c.bottom - c.top << " at " << c.inch);
        auto image = RenderMetafile(WmfBuilder(c.left, c.top, c.right, c.bottom, c.inch).Build(), codecs::WholePicture);
        if (c.width == 0) {
            EXPECT_FALSE(image);
            continue;
        }
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_TRUE(image->hasAlpha);
    }
}

// Every case draws the same rectangle, x 500 to 1500 and y 250 to 750, after its own setup
// records. At the plain scale of 192 / 2000 = 0.096 that is 96 by 48 pixels at (48, 24). The
// isotropic case allows 0.192 across but 0.096 down, and the smaller scale has to serve both axes.
TEST(MetafileWmf, WindowAndViewportPlaceARectangle)
{
    // A 2000 × 1000 unit box at 1000 units per inch is 192 × 96 pixels.
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::vector<std::int16_t>>> setup;  // words in file order
        PixelRect expected;
    } cases[] = {
        {"the bounding box alone", {}, {48, 24, 96, 48}},
        {"the file's own window", {{wmf::SetMapMode, {8}}, {wmf::SetWindowOrg, {0, 0}}, {wmf::SetWindowExt, {1000, 2000}}}, {48, 24, 96, 48}},
        {"a window half as large", {{wmf::SetWindowExt, {500, 1000}}}, {96, 48, 96, 48}},
        {"a moved window origin", {{wmf::SetWindowOrg, {250, 500}}}, {0, 0, 96, 48}},
        {"a viewport extent", {{wmf::SetWindowExt, {1000, 2000}}, {wmf::SetViewportExt, {48, 96}}}, {24, 12, 48, 24}},
        {"a viewport origin", {{wmf::SetViewportOrg, {10, 20}}}, {68, 34, 96, 48}},
        {"isotropic", {{wmf::SetMapMode, {7}}, {wmf::SetWindowExt, {1000, 1000}}, {wmf::SetViewportExt, {96, 192}}}, {48, 24, 96, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WmfBuilder wmf(0, 0, 2000, 1000, 1000);
        RedBrush(wmf);
        for (const auto& [function, words] : c.setup) {
            Fields fields;
            for (std::int16_t word : words)
                fields.I16(word);
            wmf.Record(function, fields);
        }
        wmf.Record(wmf::Rectangle, {750, 1500, 250, 500});  // bottom, right, top, left
        auto image = RenderMetafile(wmf.Build(), codecs::WholePicture);
        ASSERT_TRUE(image);
        // The box holds only what falls inside the picture. With the window half as large the
        // scale is 0.192, so the rectangle runs from (96, 48) to (288, 144) and is cut at 192 by
        // 96, leaving 96 by 48.
        PixelRect box = BoxOf(*image, kOpaqueRed);
        EXPECT_TRUE(SameBox(box, c.expected)) << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

// The same records are rendered with the header first, so the refusal can only come from the
// header being absent.
TEST(MetafileWmf, WithoutThePlaceableHeaderIsRefused)
{
    WmfBuilder wmf(0, 0, 1440, 1440, 1440);
    RedBrush(wmf).Record(wmf::Rectangle, {100, 100, 0, 0});
    EXPECT_TRUE(RenderMetafile(wmf.Build(), codecs::WholePicture));
    EXPECT_FALSE(RenderMetafile(wmf.BuildWithoutPlacement(), codecs::WholePicture));
}

TEST(MetafileWmf, CreatedObjectsTakeTheLowestFreeSlot)
{
    WmfBuilder wmf(0, 0, 96, 96, 96);
    RedBrush(wmf);                                                          // red brush 0, null pen 1
    // Frees slot 0 while the pen still holds slot 1, so the next two brushes must land in 0 and 2.
    // If new objects were only appended, selecting 0 would not find the blue brush.
    wmf.Record(wmf::DeleteObject, {0});
    wmf.Record(wmf::CreateBrush, Fields().U16(0).U32(kBlue).U16(0));         // takes slot 0
    wmf.Record(wmf::CreateBrush, Fields().U16(0).U32(kGreen).U16(0));        // slot 2
    wmf.Record(wmf::SelectObject, {0}).Record(wmf::Rectangle, {10, 10, 0, 0});
    wmf.Record(wmf::SelectObject, {2}).Record(wmf::Rectangle, {30, 30, 20, 20});
    auto image = RenderMetafile(wmf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 5, 5), kOpaqueBlue);
    EXPECT_EQ(PixelAt(*image, 25, 25), kOpaqueGreen);
}

TEST(MetafileWmf, SaveDcAndRestoreDcRestoreThePen)
{
    WmfBuilder wmf(0, 0, 96, 96, 96);
    wmf.Record(wmf::CreatePen, Fields().U16(0).I16(0).I16(0).U32(kRed));
    wmf.Record(wmf::CreatePen, Fields().U16(0).I16(0).I16(0).U32(kBlue));
    // The blue pen is selected after the save, so restoring with -1, the latest saved state, has
    // to bring the red one back before the line is drawn.
    wmf.Record(wmf::SelectObject, {0}).Record(wmf::SaveDc, {}).Record(wmf::SelectObject, {1}).Record(wmf::RestoreDc, {-1});
    wmf.Record(wmf::MoveTo, {10, 0}).Record(wmf::LineTo, {10, 96});
    auto image = RenderMetafile(wmf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 50, 10), kOpaqueRed);
}

TEST(MetafileWmf, PolyPolygonFillsEachPolygon)
{
    WmfBuilder wmf(0, 0, 96, 96, 96);
    // The words are the number of polygons, the point count of each, then the points, here x
    // before y: (0, 0), (40, 0), (0, 40) and the same triangle moved by 50. The point (45, 45)
    // lies between them and must stay unpainted.
    RedBrush(wmf).Record(wmf::PolyPolygon, {2, 3, 3, 0, 0, 40, 0, 0, 40, 50, 50, 90, 50, 50, 90});
    auto image = RenderMetafile(wmf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 5, 5), kOpaqueRed);
    EXPECT_EQ(PixelAt(*image, 55, 55), kOpaqueRed);
    EXPECT_EQ(PixelAt(*image, 45, 45), 0u);
}

TEST(MetafileWmf, TextOutPaintsInTheTextColour)
{
    WmfBuilder wmf(0, 0, 192, 96, 96);
    Fields font;
    font.I16(-20).I16(0).I16(0).I16(0).I16(700).Zeros(8).Ansi("Arial").Zeros(1);
    wmf.Record(wmf::CreateFont, font).Record(wmf::SelectObject, {0});
    wmf.Record(wmf::SetTextColor, Fields().U32(kGreen)).Record(wmf::SetBkMode, {1});
    // The length of 5 counts bytes, with \xE9 as one character, and the zero byte pads the odd
    // length to a whole word. The position follows as y 30, x 20.
    wmf.Record(wmf::TextOut, Fields().I16(5).Ansi("Caf\xE9!").Zeros(1).I16(30).I16(20));
    auto image = RenderMetafile(wmf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    PixelRect box = BoxOf(*image, kOpaqueGreen);
    // Ranges rather than exact values, since the glyphs' outlines depend on the font that is
    // found.
    EXPECT_GE(box.x, 20);
    EXPECT_LE(box.x, 24);
    EXPECT_GE(box.y, 30);
    EXPECT_LE(box.y + box.height, 52);
    EXPECT_GT(box.width, 30);
}

TEST(MetafileWmf, StretchDibDrawsTheBitmap)
{
    TestDib dib = MakeDib(2, 1, {0xFF0000, 0x0000FF});
    Fields fields;
    // After the raster operation and colour usage come the source height, width, y and x, then the
    // same four for the destination. Two source pixels spread over 40 columns give 20 each: red
    // from x 5 and blue from x 25, with no blended columns between.
    fields.U32(0x00CC0020).U16(0).I16(1).I16(2).I16(0).I16(0).I16(10).I16(40).I16(5).I16(5).Raw(dib.header).Raw(dib.bits);
    WmfBuilder wmf(0, 0, 96, 96, 96);
    auto image = RenderMetafile(wmf.Record(wmf::StretchDib, fields).Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_TRUE(SameBox(BoxOf(*image, kOpaqueRed), {5, 5, 20, 10}));
    EXPECT_TRUE(SameBox(BoxOf(*image, kOpaqueBlue), {25, 5, 20, 10}));
}

}  // namespace
}  // namespace codecs::test
