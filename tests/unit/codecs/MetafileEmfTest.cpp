/*
 * Plays small enhanced metafiles built in memory and checks the pixels that come out. Each test
 * chains records onto an EmfBuilder, calls Build, hands the bytes to RenderMetafile and looks at
 * single pixels or at the bounding box of one colour. Record order matters, because a drawing
 * record uses the objects, modes and transforms set before it. Most pictures start from
 * RedBrushPicture, so that a shape's box is exactly its filled area. The tests share no state, and
 * a pixel of 0 means that nothing was painted there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/codecs/metafile/Metafile.h"
#include "tests/support/pictures/MetafileBuilder.h"

namespace codecs::test {
namespace {

// A 96 × 96 picture whose one red brush is selected, with no pen to outline shapes.
EmfBuilder RedBrushPicture()
{
    // The frame is in hundredths of a millimetre: 2540 is one inch, hence 96 pixels. The brush
    // takes handle 1, which the select record then names. A pen would paint its outline in another
    // colour and shrink or break the red box the tests measure.
    EmfBuilder emf(2540, 2540);
    emf.Record(emr::CreateBrush, {1, 0, kRed, 0}).Record(emr::SelectObject, {1}).Record(emr::SelectObject, {kNullPen});
    return emf;
}

bool SameBox(PixelRect a, PixelRect b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

TEST(MetafileEmf, PictureSizeIsTheFrameAt96Dpi)
{
    // The size is the frame's extent * 96 / 2540. The rounding row sits on either side of a half:
    // 2554 gives 96.53 and becomes 97, while 2553 gives 96.49 and stays 96. In the last row the
    // multiplication by 96 no longer fits 32 bits.
    struct Case {
        std::int32_t left, top, right, bottom;
        int width, height;  // 0: refused
    } cases[] = {
        {0, 0, 2540, 2540, 96, 96},
        {0, 0, 1270, 635, 48, 24},
        {1000, 2000, 3540, 4540, 96, 96},  // the frame's origin doesn't matter
        {0, 0, 2554, 2553, 97, 96},        // rounded to the nearest pixel
        {0, 0, 0, 2540, 0, 0},             // nothing to show
        {2540, 0, 0, 2540, 0, 0},          // a frame turned inside out
        {0, 0, 867'100, 2540, 0, 0},       // 32771 pixels wide: beyond the limits
        {0, 0, 2'000'000'000, 2'000'000'000, 0, 0},
    };
    for (const Case& c : cases) {
        auto image = RenderMetafile(EmfBuilder(0, 0).Frame(c.left, c.top, c.right, c.bottom).Build(), codecs::WholePicture);
        SCOPED_TRACE(testing::Message() << c.right - c.left << " x " << c.bottom - c.top);
        // A refused file has no image to look into, so the checks below must be skipped.
        if (c.width == 0) {
            EXPECT_FALSE(image);
            continue;
        }
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_TRUE(SameBox(image->region, {0, 0, c.width, c.height}));
        EXPECT_TRUE(image->hasAlpha);
    }
}

TEST(MetafileEmf, OnlyWhatIsPaintedIsOpaque)
{
    // The ellipse is a circle of radius 48 around (48, 48). Point (48, 2) lies about 46 from the
    // centre and is painted; (10, 10) lies about 54 away and must stay transparent, although it is
    // inside the bounding rectangle.
    auto image = RenderMetafile(RedBrushPicture().Record(emr::Ellipse, {0, 0, 96, 96}).Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 48, 48), kOpaqueRed);
    EXPECT_EQ(PixelAt(*image, 48, 2), kOpaqueRed);
    for (auto [x, y] : {std::pair{0, 0}, {95, 0}, {0, 95}, {95, 95}, {10, 10}, {85, 85}})
        EXPECT_EQ(PixelAt(*image, x, y), 0u) << x << "," << y;
}

TEST(MetafileEmf, CoordinateSpacesPlaceARectangle)
{
    using Setup = std::vector<std::pair<std::uint32_t, std::vector<std::int32_t>>>;
    // Setup records run before the rectangle, which is given in logical units; expected is in
    // pixels. In the flipped row, y = 25 becomes 25 * 96 / -100 + 96 = 72, so the box covers rows
    // 72 to 96. The isotropic row uses the smaller of the scales 0.96 and 0.48 on both axes. The
    // metric, English and twips modes have y pointing up, which is why their rectangles reach down
    // to negative values: in MM_TWIPS, 720 / 1440 inch is 48 pixels.
    struct Case {
        const char* name;
        Setup setup;
        std::int32_t rect[4];
        PixelRect expected;
    } cases[] = {
        {"MM_TEXT", {}, {10, 20, 30, 40}, {10, 20, 20, 20}},
        {"window origin", {{emr::SetWindowOrg, {5, 5}}}, {10, 20, 30, 40}, {5, 15, 20, 20}},
        {"viewport origin", {{emr::SetViewportOrg, {10, 0}}}, {10, 20, 30, 40}, {20, 20, 20, 20}},
        {"extents outside the scalable modes", {{emr::SetWindowExt, {2, 2}}}, {10, 20, 30, 40}, {10, 20, 20, 20}},
        {"MM_ANISOTROPIC", {{emr::SetMapMode, {8}}, {emr::SetWindowExt, {1000, 1000}}, {emr::SetViewportExt, {96, 48}}}, {0, 0, 500, 500}, {0, 0, 48, 24}},
        {"MM_ANISOTROPIC flipped", {{emr::SetMapMode, {8}}, {emr::SetWindowExt, {100, -100}}, {emr::SetViewportExt, {96, 96}}, {emr::SetViewportOrg, {0, 96}}}, {0, 0, 50, 25}, {0, 72, 48, 24}},
        {"MM_ISOTROPIC keeps the aspect", {{emr::SetMapMode, {7}}, {emr::SetWindowExt, {100, 100}}, {emr::SetViewportExt, {96, 48}}}, {0, 0, 100, 100}, {0, 0, 48, 48}},
        {"MM_HIMETRIC", {{emr::SetMapMode, {3}}}, {0, 0, 1270, -635}, {0, 0, 48, 24}},
        {"MM_LOMETRIC", {{emr::SetMapMode, {2}}}, {0, 0, 127, -254}, {0, 0, 48, 96}},
        {"MM_LOENGLISH", {{emr::SetMapMode, {4}}}, {0, 0, 50, -25}, {0, 0, 48, 24}},
        {"MM_TWIPS", {{emr::SetMapMode, {6}}}, {0, 0, 720, -360}, {0, 0, 48, 24}},
        {"world transform", {{emr::SetWorldTransform, {}}}, {0, 0, 10, 10}, {10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmfBuilder emf = RedBrushPicture();
        for (const auto& [type, values] : c.setup) {
            // The setup lists hold integers and the matrix needs floats, so the table leaves it
            // empty and it is written here: scale by 2, then move by 10, which takes 0..10 to
            // 10..30.
            if (type == emr::SetWorldTransform) {
                emf.Record(type, Fields().F32(2).F32(0).F32(0).F32(2).F32(10).F32(10));
                continue;
            }
            Fields fields;
            for (std::int32_t value : values)
                fields.I32(value);
            emf.Record(type, fields);
        }
        emf.Record(emr::Rectangle, {c.rect[0], c.rect[1], c.rect[2], c.rect[3]});
        auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
        ASSERT_TRUE(image);
        PixelRect box = BoxOf(*image, kOpaqueRed);
        EXPECT_TRUE(SameBox(box, c.expected)) << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

TEST(MetafileEmf, ModifyWorldTransformMultipliesOnTheNamedSide)
{
    // Scale by 2, then combine a translation by (5, 5): on the left it is applied first.
    struct Case {
        // Mode 2 multiplies on the left, so the corner 0 becomes (0 + 5) * 2 = 10. Mode 3
        // multiplies on the right: 0 * 2 + 5 = 5. Mode 4 replaces the matrix, leaving the
        // translation without the scale, and mode 1 resets it to identity and ignores the values
        // given.
        std::uint32_t mode;
        PixelRect expected;
    } cases[] = {{2, {10, 10, 20, 20}}, {3, {5, 5, 20, 20}}, {4, {5, 5, 10, 10}}, {1, {0, 0, 10, 10}}};
    for (const Case& c : cases) {
        EmfBuilder emf = RedBrushPicture();
        emf.Record(emr::SetWorldTransform, Fields().F32(2).F32(0).F32(0).F32(2).F32(0).F32(0));
        emf.Record(emr::ModifyWorldTransform, Fields().F32(1).F32(0).F32(0).F32(1).F32(5).F32(5).U32(c.mode));
        emf.Record(emr::Rectangle, {0, 0, 10, 10});
        auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
        ASSERT_TRUE(image);
        EXPECT_TRUE(SameBox(BoxOf(*image, kOpaqueRed), c.expected)) << "mode " << c.mode;
    }
}

TEST(MetafileEmf, FrameAndReferenceDeviceMapOntoThePicture)
{
    // A frame that starts at 12.7 mm puts device pixel 48 at the picture's left edge; a
    // 192-dpi reference device halves every device length.
    auto offset = RenderMetafile(EmfBuilder(0, 0).Frame(1270, 1270, 3810, 3810)
                                     .Record(emr::CreateBrush, {1, 0, kRed, 0}).Record(emr::SelectObject, {1})
                                     .Record(emr::SelectObject, {kNullPen}).Record(emr::Rectangle, {48, 48, 58, 58}).Build(), codecs::WholePicture);
    ASSERT_TRUE(offset);
    EXPECT_TRUE(SameBox(BoxOf(*offset, kOpaqueRed), {0, 0, 10, 10}));

    // A device 1920 pixels and 254 mm wide has 192 pixels to the inch. The frame is in physical
    // units, so the picture stays 96 pixels wide while 20 device pixels shrink to 10.
    auto fine = RenderMetafile(RedBrushPicture().Device(1920, 254).Record(emr::Rectangle, {0, 0, 20, 20}).Build(), codecs::WholePicture);
    ASSERT_TRUE(fine);
    EXPECT_TRUE(SameBox(BoxOf(*fine, kOpaqueRed), {0, 0, 10, 10}));
}

TEST(MetafileEmf, RestoreDcBringsBackTheSavedPen)
{
    // Red is selected when state 1 is saved, blue when state 2 is, green at the end.
    struct Case {
        // A negative index counts back from the latest saved state, a positive one counts from the
        // first. With two states saved, -1 and 2 name the same one, and so do -2 and 1.
        std::int32_t index;
        std::uint32_t expected;
    } cases[] = {
        {-1, kOpaqueBlue}, {-2, kOpaqueRed}, {1, kOpaqueRed}, {2, kOpaqueBlue},
        {-3, kOpaqueGreen}, {3, kOpaqueGreen}, {0, kOpaqueGreen},  // no such state: nothing changes
    };
    for (const Case& c : cases) {
        // The pens have width 0, which draws a line one pixel wide; the check two rows below the
        // line relies on that.
        EmfBuilder emf(2540, 2540);
        emf.Record(emr::CreatePen, {1, 0, 0, 0, kRed}).Record(emr::CreatePen, {2, 0, 0, 0, kBlue}).Record(emr::CreatePen, {3, 0, 0, 0, kGreen});
        emf.Record(emr::SelectObject, {1}).Record(emr::SaveDc, {}).Record(emr::SelectObject, {2}).Record(emr::SaveDc, {});
        emf.Record(emr::SelectObject, {3}).Record(emr::RestoreDc, {c.index});
        emf.Record(emr::MoveTo, {0, 10}).Record(emr::LineTo, {96, 10});
        auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelAt(*image, 50, 10), c.expected) << "RestoreDC " << c.index;
        EXPECT_EQ(PixelAt(*image, 50, 12), 0u);
    }
}

// Which pixels of a line across the picture a pen draws, as a string of '#' (painted) and
// '.' for its first 32 pixels.
std::string DashesOf(const std::vector<std::int32_t>& createPen, std::uint32_t type)
{
    Fields fields;
    for (std::int32_t value : createPen)
        fields.I32(value);
    EmfBuilder emf(2540, 2540);
    emf.Record(type, fields).Record(emr::SelectObject, {1});
    emf.Record(emr::MoveTo, {0, 10}).Record(emr::LineTo, {96, 10});
    auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
    // Returning the reason puts it into the failed comparison, where the dashes would have been.
    if (!image)
        return image.Reason();
    std::string drawn;
    for (int x = 0; x < 32; ++x)
        drawn += PixelAt(*image, x, 10) == kOpaqueRed ? '#' : '.';
    return drawn;
}

// Pens draw their dash style as the desktop drew it: an extended pen its user style (in
// logical units) or a standard one (in units of its width), a one-pixel LOGPEN its
// standard style, a wide LOGPEN and an empty user style a solid line.
TEST(MetafileEmf, PensDrawTheirDashes)
{
    // Flat caps matter: round or square ones would lengthen each dash and fill part of the gaps.
    constexpr std::int32_t kGeometricFlatUser = 0x10000 | 0x200 | 7;
    constexpr std::int32_t kGeometricFlatDash = 0x10000 | 0x200 | 1;
    // In an extended pen the width follows the style, and the count of dash lengths comes after
    // the hatch, followed by the lengths. Lengths 4 and 3 give four pixels drawn and three
    // skipped. An odd count swaps dashes and gaps on every second pass: 6, 2, 2 draws 6, skips 2,
    // draws 2, then skips 6, draws 2, skips 2. The standard dash at width 2 is three widths drawn
    // and one skipped, so 6 and 2.
    const struct {
        const char* name;
        std::uint32_t type;
        std::vector<std::int32_t> record;
        const char* expected;
    } cases[] = {
        {"UserStyle", emr::ExtCreatePen, {1, 0, 0, 0, 0, kGeometricFlatUser, 2, 0, kRed, 0, 2, 4, 3}, "####...####...####...####...####"},
        {"UserStyleOfOddCount", emr::ExtCreatePen, {1, 0, 0, 0, 0, kGeometricFlatUser, 2, 0, kRed, 0, 3, 6, 2, 2},
         "######..##......##..######..##.."},
        {"StandardStyleOfWidePen", emr::ExtCreatePen, {1, 0, 0, 0, 0, kGeometricFlatDash, 2, 0, kRed, 0, 0}, "######..######..######..######.."},
        {"UserStyleOfZeros", emr::ExtCreatePen, {1, 0, 0, 0, 0, kGeometricFlatUser, 2, 0, kRed, 0, 2, 0, 0}, "################################"},
        {"ThinLogPen", emr::CreatePen, {1, 1, 0, 0, kRed}, "##################......########"},
        {"WideLogPen", emr::CreatePen, {1, 1, 3, 0, kRed}, "################################"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashesOf(c.record, c.type), c.expected) << c.name;
}

TEST(MetafileEmf, DeletedAndUnknownObjectsLeaveTheSelectionAlone)
{
    // Three selections must fail without effect: a handle already deleted, one never created, and
    // one with the stock-object bit set but no stock object behind it. Blue or an unpainted pixel
    // would show that one of them changed the brush.
    EmfBuilder emf = RedBrushPicture();
    emf.Record(emr::CreateBrush, {2, 0, kBlue, 0}).Record(emr::DeleteObject, {2});
    emf.Record(emr::SelectObject, {2}).Record(emr::SelectObject, {999}).Record(emr::SelectObject, {static_cast<std::int32_t>(0x80000063u)});
    emf.Record(emr::Rectangle, {0, 0, 10, 10});
    auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 5, 5), kOpaqueRed);
}

TEST(MetafileEmf, DefaultPenOutlinesInBlackAndNullBrushLeavesTheInside)
{
    // No pen is selected, so the outline comes from the initial one. Opaque black is 0xFF000000,
    // which the alpha byte tells apart from an unpainted 0.
    EmfBuilder emf(2540, 2540);
    emf.Record(emr::SelectObject, {kNullBrush}).Record(emr::Rectangle, {10, 10, 50, 50});
    auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelAt(*image, 30, 10), 0xFF000000u);
    EXPECT_EQ(PixelAt(*image, 10, 30), 0xFF000000u);
    EXPECT_EQ(PixelAt(*image, 30, 30), 0u);
}

TEST(MetafileEmf, HatchGapsShowTheBackgroundOnlyWhenOpaque)
{
    // Both cases set a blue background colour, so only the mode decides about the gaps: 1 is
    // transparent, 2 opaque. Points (7, 3) and (3, 15) lie on a vertical and a horizontal line of
    // the cross hatch, the other two between the lines.
    struct Case {
        std::int32_t backgroundMode;
        std::uint32_t gap;
    } cases[] = {{1, 0u}, {2, kOpaqueBlue}};
    for (const Case& c : cases) {
        EmfBuilder emf(2540, 2540);
        emf.Record(emr::CreateBrush, {1, 2, kRed, 4}).Record(emr::SelectObject, {1}).Record(emr::SelectObject, {kNullPen});
        emf.Record(emr::SetBkMode, {c.backgroundMode}).Record(emr::SetBkColor, {kBlue});
        emf.Record(emr::Rectangle, {0, 0, 96, 96});
        auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelAt(*image, 7, 3), kOpaqueRed);
        EXPECT_EQ(PixelAt(*image, 3, 15), kOpaqueRed);
        EXPECT_EQ(PixelAt(*image, 3, 3), c.gap);
        EXPECT_EQ(PixelAt(*image, 12, 12), c.gap);
    }
}

TEST(MetafileEmf, PolygonFillModeDecidesAboutNestedFigures)
{
    struct Case {
        std::int32_t mode;
        std::uint32_t inner;
    } cases[] = {{1, 0u}, {2, kOpaqueRed}};
    for (const Case& c : cases) {
        EmfBuilder emf = RedBrushPicture();
        emf.Record(emr::SetPolyFillMode, {c.mode});
        // After the bounds come the number of figures, the total of points and the points in each
        // figure. Both squares run in the same direction, so the inner one has winding number 2:
        // filled in mode 2, but a hole in mode 1, which fills where the number of crossings is
        // odd.
        emf.Record(emr::PolyPolygon, {0, 0, 0, 0, 2, 8, 4, 4, 10, 10, 80, 10, 80, 80, 10, 80, 30, 30, 60, 30, 60, 60, 30, 60});
        auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelAt(*image, 20, 20), kOpaqueRed);
        EXPECT_EQ(PixelAt(*image, 45, 45), c.inner) << "mode " << c.mode;
    }
}

TEST(MetafileEmf, PathIsPaintedOnlyWhenFilled)
{
    auto pathOf = [](bool fill) {
        EmfBuilder emf = RedBrushPicture();
        // The pie's ellipse is centred on (70, 70). Its last four values are the ends of two
        // radials, one pointing right to (90, 70) and one up to (70, 50).
        emf.Record(emr::BeginPath, {}).Record(emr::Rectangle, {10, 10, 40, 40}).Record(emr::Pie, {50, 50, 90, 90, 90, 70, 70, 50});
        emf.Record(emr::EndPath, {});
        if (fill)
            emf.Record(emr::FillPath, {0, 0, 0, 0});
        return RenderMetafile(emf.Build(), codecs::WholePicture);
    };
    auto open = pathOf(false);
    ASSERT_TRUE(open);
    // An empty box shows that shapes between BeginPath and EndPath are collected and not painted
    // at once.
    EXPECT_EQ(BoxOf(*open, kOpaqueRed).width, 0);
    auto filled = pathOf(true);
    ASSERT_TRUE(filled);
    EXPECT_EQ(PixelAt(*filled, 25, 25), kOpaqueRed);
    // The pie is the quarter from 0° to 90°, counter-clockwise: the upper right one.
    EXPECT_EQ(PixelAt(*filled, 80, 60), kOpaqueRed);
    EXPECT_EQ(PixelAt(*filled, 60, 80), 0u);
}

TEST(MetafileEmf, ClipRectanglesNarrowWhatIsPainted)
{
    // The same rectangle and fill serve both record types: intersecting keeps only 10..50, a box
    // of 40 by 40, and excluding keeps everything else. The clip must come first, as it affects
    // only later drawing.
    auto clipped = [](std::uint32_t type) {
        return RenderMetafile(RedBrushPicture().Record(type, {10, 10, 50, 50}).Record(emr::Rectangle, {0, 0, 96, 96}).Build(), codecs::WholePicture);
    };
    auto intersected = clipped(emr::IntersectClipRect);
    ASSERT_TRUE(intersected);
    EXPECT_TRUE(SameBox(BoxOf(*intersected, kOpaqueRed), {10, 10, 40, 40}));
    auto excluded = clipped(emr::ExcludeClipRect);
    ASSERT_TRUE(excluded);
    EXPECT_EQ(PixelAt(*excluded, 5, 5), kOpaqueRed);
    EXPECT_EQ(PixelAt(*excluded, 30, 30), 0u);
    EXPECT_EQ(PixelAt(*excluded, 60, 60), kOpaqueRed);
}

// Text at (100, 50) in a 200 × 100 picture, green, 20 pixels high.
Decoded<Image> TextPicture(std::int32_t align, std::u16string_view text = u"Hello")
{
    // 5292 and 2646 hundredths of a millimetre round to 200 and 100 pixels. The transparent
    // background mode keeps the text's cell unpainted, so the green box is that of the glyphs.
    EmfBuilder emf(5292, 2646);
    emf.Record(emr::CreateFont, FontFields(1, -20, u"Arial")).Record(emr::SelectObject, {1});
    emf.Record(emr::SetTextColor, {kGreen}).Record(emr::SetBkMode, {1}).Record(emr::SetTextAlign, {align});
    emf.Record(emr::ExtTextOutW, ExtTextOutFields(100, 50, text));
    return RenderMetafile(emf.Build(), codecs::WholePicture);
}

TEST(MetafileEmf, TextIsPaintedInTheTextColourWhereTheAlignmentPutsIt)
{
    struct Case {
        const char* name;
        std::int32_t align;
        // The checks are ranges because the glyph edges depend on the font found. Top and bottom
        // place the character cell, which leaves up to 8 pixels between the reference line and the
        // ink. "Hello" has no descenders, so on the baseline its ink must end within a pixel or
        // two of row 50.
        std::function<bool(PixelRect)> placed;
    } cases[] = {
        {"left top", 0, [](PixelRect b) { return b.x >= 100 && b.x <= 104 && b.y >= 50 && b.y <= 58; }},
        {"right", 2, [](PixelRect b) { return b.x + b.width <= 101 && b.x + b.width >= 97; }},
        {"centre", 6, [](PixelRect b) { return b.x < 100 && b.x + b.width > 100 && std::abs(b.x + b.width / 2 - 100) <= 3; }},
        {"bottom", 8, [](PixelRect b) { return b.y + b.height <= 50 && b.y + b.height >= 42; }},
        {"baseline", 24, [](PixelRect b) { return b.y + b.height <= 51 && b.y + b.height >= 48; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = TextPicture(c.align);
        ASSERT_TRUE(image);
        PixelRect box = BoxOf(*image, kOpaqueGreen);
        EXPECT_GT(box.width, 30) << "a 20-pixel \"Hello\" is some 45 pixels wide";
        EXPECT_LT(box.width, 70);
        EXPECT_GE(box.height, 10);
        EXPECT_LE(box.height, 20);
        EXPECT_TRUE(c.placed(box)) << box.x << "," << box.y << " " << box.width << "x" << box.height;
        // Aliased text has no shades between the text colour and nothing.
        for (std::uint32_t pixel : image->pixels)
            ASSERT_TRUE(pixel == 0 || pixel == kOpaqueGreen) << std::hex << pixel;
    }
}

TEST(MetafileEmf, OpaqueTextOptionFillsItsRectangleWithTheBackgroundColour)
{
    // The text is empty so that the rectangle alone paints, and the background mode is transparent
    // to show that option 2 fills regardless of it. Edges 5, 5, 25, 15 make a box of 20 by 10.
    EmfBuilder emf(5292, 2646);
    emf.Record(emr::SetBkMode, {1}).Record(emr::SetBkColor, {kBlue});
    emf.Record(emr::ExtTextOutW, ExtTextOutFields(10, 10, u"", 2, {5, 5, 25, 15}));
    auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image);
    EXPECT_TRUE(SameBox(BoxOf(*image, kOpaqueBlue), {5, 5, 20, 10}));
}

TEST(MetafileEmf, StretchDibitsStretchesTheSourceRectangle)
{
    // 2 × 2 pixels, top row red and green, bottom row blue and white; the source rectangle's
    // y counts from the bottom row of the bottom-up bitmap.
    TestDib dib = MakeDib(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    auto blit = [&](std::int32_t sourceWidth, std::int32_t sourceHeight) {
        Fields fields;
        // The bounds come first, then the target position, the source position and the source
        // size.
        fields.Zeros(16).I32(10).I32(10).I32(0).I32(0).I32(sourceWidth).I32(sourceHeight);
        // Offsets count from the start of the record: 8 bytes of type and size plus 72 of fixed
        // fields put the bitmap header at 80, and its 40 bytes put the pixels at 120. A field
        // added or dropped here would shift both.
        fields.U32(80).U32(40).U32(120).U32(static_cast<std::uint32_t>(dib.bits.size()));
        fields.U32(0).U32(0x00CC0020).I32(20).I32(20).Raw(dib.header).Raw(dib.bits);
        return RenderMetafile(EmfBuilder(2540, 2540).Record(emr::StretchDibits, fields).Build(), codecs::WholePicture);
    };
    auto whole = blit(2, 2);
    ASSERT_TRUE(whole);
    EXPECT_EQ(PixelAt(*whole, 10, 10), kOpaqueRed);
    EXPECT_EQ(PixelAt(*whole, 29, 10), kOpaqueGreen);
    EXPECT_EQ(PixelAt(*whole, 10, 29), kOpaqueBlue);
    EXPECT_EQ(PixelAt(*whole, 29, 29), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*whole, 9, 9), 0u);
    EXPECT_EQ(PixelAt(*whole, 30, 30), 0u);

    // One source pixel at (0, 0) is the bottom left one, blue, and must fill the whole target.
    // Counting from the top would give red.
    auto corner = blit(1, 1);
    ASSERT_TRUE(corner);
    EXPECT_TRUE(SameBox(BoxOf(*corner, kOpaqueBlue), {10, 10, 20, 20}));
}

// LibreOffice clips its gradients this way: the bands in exclusive-or, the shape in black,
// the bands again. Outside the shape nothing is left; inside, the bands' colour.
TEST(MetafileEmf, ExclusiveOrPassesCancelOutsideTheShape)
{
    constexpr std::int32_t kXor = 7;
    constexpr std::int32_t kCopy = 13;
    EmfBuilder emf = RedBrushPicture();
    emf.Record(emr::CreateBrush, {2, 0, 0x000000, 0});
    // Outside the shape, red is combined with nothing and then with red again, which leaves 0,
    // alpha included. Inside, the copied black discards the first pass, and the second turns black
    // into red. The copy must therefore stand between the two passes.
    emf.Record(emr::SetRop2, {kXor}).Record(emr::Rectangle, {0, 0, 96, 96});
    emf.Record(emr::SetRop2, {kCopy}).Record(emr::SelectObject, {2}).Record(emr::Rectangle, {24, 24, 72, 72});
    emf.Record(emr::SetRop2, {kXor}).Record(emr::SelectObject, {1}).Record(emr::Rectangle, {0, 0, 96, 96});
    const auto image = RenderMetafile(emf.Build(), codecs::WholePicture);
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(PixelAt(*image, 48, 48), kOpaqueRed);
    EXPECT_EQ(PixelAt(*image, 10, 10), 0u);
    EXPECT_EQ(PixelAt(*image, 90, 48), 0u);
    // Exclusive-or and copy are played exactly, so neither may leave a note.
    EXPECT_TRUE(image->notes.empty());

    // A raster operation played as a copy is noted for the lint.
    EmfBuilder merged = RedBrushPicture();
    merged.Record(emr::SetRop2, {15}).Record(emr::Rectangle, {0, 0, 10, 10});
    const auto approximated = RenderMetafile(merged.Build(), codecs::WholePicture);
    ASSERT_TRUE(approximated) << approximated.Reason();
    EXPECT_EQ(PixelAt(*approximated, 5, 5), kOpaqueRed);
    EXPECT_EQ(approximated->notes.size(), 1u);
}

}  // namespace
}  // namespace codecs::test
