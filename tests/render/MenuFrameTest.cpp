/*
 * Runs a menu session on whatever settings and pictures the test writes, renders one frame of it
 * and counts pixels by colour inside boxes. Settings and pictures are written before Start, and
 * the frame is taken after it. Boxes of labels and buttons come from the running form's
 * WindowRect, so the counts follow the layout. Solid-coloured pictures, which need
 * RegisterSolidGraphic first, make the expected number of pixels a plain area.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/MenuSession.h"
#include "tests/support/SolidGraphic.h"

namespace {

constexpr std::uint32_t kButtonFace = 0xC0C0C0;

// One rendered frame, stored row by row at 600 pixels a row. Colours are compared as whole 32-bit
// values, so the constants here need a zero top byte to match.
struct Frame {
    std::vector<std::uint32_t> pixels;
    // Does no bounds check: At(10, 2) reads index 1210, and an x of 600 would silently read the
    // next row. CountIf clips its box before calling it.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * 600 + x]; }
    // How many pixels of a box have exactly this colour.
    int Count(const TRect& box, std::uint32_t rgb) const
    {
        return CountIf(box, [rgb](std::uint32_t pixel) { return pixel == rgb; });
    }
    // Text is smoothed at its edges, so ink is told by being near the text colour.
    int CountInk(const TRect& box, std::uint32_t rgb) const
    {
        // The distance is the largest difference of the three channels. Black on the C0C0C0 panel
        // differs by 192, so the limit of 96 counts a smoothed pixel only when the text covers
        // more than half of it.
        return CountIf(box, [rgb](std::uint32_t pixel) {
            int distance = 0;
            for (int shift : {0, 8, 16})
                distance = std::max(distance, std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)));
            return distance < 96;
        });
    }
    // The box is clipped to the 600 × 400 frame, with right and bottom exclusive, so the parts
    // outside count nothing and an empty box gives 0.
    template <typename Predicate>
    int CountIf(const TRect& box, Predicate predicate) const
    {
        int count = 0;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, 400); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, 600); ++x)
                count += predicate(At(x, y));
        return count;
    }
};

Frame Render(MenuSession& menu)
{
    return {menu.Backend().RenderPixels()};
}

TEST(MenuFrame, WithoutBackdropThePanelColourShows)
{
    MenuSession menu;
    menu.Start();
    const Frame frame = Render(menu);
    // Must stop the test on failure, since the count below indexes the pixels as a full frame.
    ASSERT_EQ(frame.pixels.size(), 600u * 400u);
    EXPECT_EQ(frame.Count({0, 0, 600, 400}, kButtonFace), 600 * 400);
}

TEST(MenuFrame, CaptionsAndCopyrightTakeTheirColours)
{
    MenuSession menu;
    // Colours are written blue-green-red: 0000FF is red.
    menu.WriteSettings("[ZVK-Product]\nCopyrightYears=2001\n[ZVK-Layout]\nTextColor=0000FF\nCRColor=FF0000\n"
                       "[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[3][0].Caption=More\n");
    menu.Start();
    const Frame frame = Render(menu);
    auto& form = menu.Form();
    EXPECT_GT(frame.CountInk(form.LabelActionOne->WindowRect(), 0xFF0000), 20);
    EXPECT_GT(frame.CountInk(form.LabelActionFour->WindowRect(), 0xFF0000), 20);
    EXPECT_GT(frame.CountInk(form.LabelCopyright->WindowRect(), 0x0000FF), 10);
    EXPECT_EQ(frame.CountInk(form.LabelCopyright->WindowRect(), 0xFF0000), 0);
}

TEST(MenuFrame, AmpersandUnderlinesTheNextCharacter)
{
    // Measures a caption in a session of its own and returns the ink of each pixel row of its
    // label, taken before the session ends.
    auto inkRows = [](const char* caption) {
        MenuSession menu;
        menu.WriteSettings(std::string("[ZVK-Layout]\nTextColor=000000\n[ZVK-Menu]\nItem[0][0].Caption=") + caption + "\n");
        menu.Start();
        const Frame frame = Render(menu);
        const TRect box = menu.Form().LabelActionOne->WindowRect();
        std::vector<int> rows;
        for (int y = box.top; y < box.bottom; ++y)
            rows.push_back(frame.CountInk({box.left, y, box.right, y + 1}, 0x000000));
        return std::pair{menu.Form().LabelActionOne->Caption(), rows};
    };
    const auto [plain, plainRows] = inkRows("RD");
    const auto [accelerated, acceleratedRows] = inkRows("R&D");
    const auto [doubled, doubledRows] = inkRows("R&&D");
    EXPECT_EQ(accelerated, "R&D");
    // The underline adds a row of ink below the letters; nothing else changes.
    int extra = 0;
    // The letters are the same in both captions, so their ink cancels out and the sum leaves the
    // underline. Rows are matched by index, which relies on the label having the same height in
    // each session.
    for (std::size_t y = 0; y < plainRows.size(); ++y)
        extra += acceleratedRows[y] - plainRows[y];
    EXPECT_GE(extra, 5);
    // A doubled ampersand shows one character more than "RD".
    int plainInk = 0;
    int doubledInk = 0;
    for (std::size_t y = 0; y < plainRows.size(); ++y) {
        plainInk += plainRows[y];
        doubledInk += doubledRows[y];
    }
    EXPECT_EQ(doubled, "R&&D");
    EXPECT_GT(doubledInk, plainInk + 10);
}

TEST(MenuFrame, GroupTwoCaptionsAreCentredAndCutOff)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Layout]\nTextColor=000000\n[ZVK-Menu]\nItem[3][0].Caption=WWWWWWWWWWWW\n"
                       "Item[4][0].Caption=I\n");
    menu.Start();
    auto& form = menu.Form();
    // Twelve wide letters must not stretch the label; otherwise the edge checks below would prove
    // nothing about cutting off.
    EXPECT_EQ(form.LabelActionFour->Width(), 49);
    const Frame frame = Render(menu);
    const TRect box = form.LabelActionFour->WindowRect();
    // Ink reaches both edges of the box and nothing is drawn beside it.
    EXPECT_GT(frame.CountInk({box.left, box.top, box.left + 3, box.bottom}, 0x000000), 0);
    EXPECT_GT(frame.CountInk({box.right - 3, box.top, box.right, box.bottom}, 0x000000), 0);
    EXPECT_EQ(frame.CountInk({box.left - 20, box.top, box.left, box.bottom}, 0x000000), 0);
    EXPECT_EQ(frame.CountInk({box.right, box.top, box.right + 20, box.bottom}, 0x000000), 0);
    // A narrow caption sits in the middle of its box.
    const TRect five = form.LabelActionFive->WindowRect();
    // Clearing 18 columns on either side leaves only 13 for the letter if this box is 49 wide like
    // its neighbour, so a caption aligned left or right would fail.
    EXPECT_EQ(frame.CountInk({five.left, five.top, five.left + 18, five.bottom}, 0x000000), 0);
    EXPECT_EQ(frame.CountInk({five.right - 18, five.top, five.right, five.bottom}, 0x000000), 0);
    EXPECT_GT(frame.CountInk(five, 0x000000), 0);
}

// The expected offset is half the space left over, rounded toward zero: a width of 60 gives (76 -
// 60) / 2 = 8, and a width of 80 gives -2, so the picture overhangs on both sides.
struct PictureCase {
    int width;
    int height;
    int offsetX;  // where the picture's top-left corner lands in the 76 × 44 box
    int offsetY;
};

TEST(MenuFrame, ButtonPicturesAreCentredInTheirBoxAndCutOff)
{
    // 77 × 45 settles the rounding: half of -1 must give 0, where rounding down would give -1. 80
    // × 40 overhangs in width while leaving space in height.
    const PictureCase cases[] = {
        {76, 44, 0, 0}, {60, 30, 8, 7}, {77, 45, 0, 0}, {80, 50, -2, -3}, {80, 40, -2, 2}, {1, 1, 37, 21},
    };
    RegisterSolidGraphic();
    for (const auto& example : cases) {
        MenuSession menu;
        menu.Write("up.solid", SolidFile(example.width, example.height, 0x123456));
        menu.WriteSettings("[ZVK-Layout]\nButtonUp=up.solid\n[ZVK-Menu]\nItem[0][0].Caption=One\n");
        menu.Start();
        auto* image = menu.Form().ImageActionOne;
        EXPECT_EQ(image->PictureLeft(), example.offsetX) << example.width << "x" << example.height;
        EXPECT_EQ(image->PictureTop(), example.offsetY) << example.width << "x" << example.height;
        const Frame frame = Render(menu);
        const TRect box = image->WindowRect();
        // The picture's full rectangle in window coordinates, before cutting. At 80 × 50 it starts
        // 2 pixels left of the box and 3 above it, and the intersection below trims it to the box.
        const TRect picture = TRect{0, 0, example.width, example.height}.Offset(box.left + example.offsetX, box.top + example.offsetY);
        // The caption overlaps the box's right edge; look left of it.
        const TRect seen = picture.Intersect(box).Intersect({0, 0, menu.Form().LabelActionOne->WindowRect().left, 400});
        EXPECT_EQ(frame.Count(seen, 0x123456), seen.Width() * seen.Height()) << example.width;
        // Nothing of it outside the box (the box's neighbours show the panel).
        EXPECT_EQ(frame.Count({box.left - 4, box.top, box.left, box.bottom}, 0x123456), 0) << example.width;
        // Strips of 4 pixels are enough, as the largest overhang among the cases is 2 to the left
        // and 3 above.
        EXPECT_EQ(frame.Count({box.left, box.top - 4, box.right, box.top}, 0x123456), 0) << example.width;
    }
}

TEST(MenuFrame, BackdropIsDrawnFromTheCornerAtItsOwnSize)
{
    RegisterSolidGraphic();
    // Two sizes exceed the window and two leave part of it bare, so both cutting off and the
    // uncovered panel are exercised.
    for (const auto& [width, height] : {std::pair{800, 600}, {640, 480}, {300, 200}, {500, 300}}) {
        MenuSession menu;
        menu.Write("menu/back.solid", SolidFile(width, height, 0x204080));
        // Written with other letter case and a backslash than the file on disk, so the backdrop
        // shows only if the lookup bridges both differences.
        menu.WriteSettings("[ZVK-Layout]\nBackdrop=MENU\\BACK.solid\n");
        menu.Start();
        EXPECT_EQ(menu.Form().Width(), 600);
        EXPECT_EQ(menu.Form().Height(), 400);
        const Frame frame = Render(menu);
        const TRect covered = TRect{0, 0, width, height}.Intersect({0, 0, 600, 400});
        EXPECT_EQ(frame.Count(covered, 0x204080), covered.Width() * covered.Height()) << width;
        // The two counts add up to the whole frame, which rules out scaling and tiling: 300 × 200
        // must give 60000 backdrop pixels and 180000 of panel.
        EXPECT_EQ(frame.Count({0, 0, 600, 400}, kButtonFace), 600 * 400 - covered.Width() * covered.Height()) << width;
    }
}

TEST(MenuFrame, HiddenCarrierPicturesAreNeverDrawn)
{
    RegisterSolidGraphic();
    MenuSession menu;
    menu.Write("glow.solid", SolidFile(76, 44, 0x00FF00));
    // The glow picture is configured but nothing is pointed at before the frame is taken, so not
    // one of its pixels may appear anywhere in the window.
    menu.WriteSettings("[ZVK-Layout]\nButtonGlow=glow.solid\n");
    menu.Start();
    EXPECT_EQ(Render(menu).Count({0, 0, 600, 400}, 0x00FF00), 0);
}

}  // namespace
