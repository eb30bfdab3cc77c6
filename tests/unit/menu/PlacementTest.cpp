#include <gtest/gtest.h>

#include "tests/support/MenuSession.h"

namespace {

// One set of layout keys with the place expected for all five slots; name appears in failure
// messages.
struct PlacementCase {
    const char* name;
    std::string layout;
    // Where slot 0..4's button and caption land: {image left, image top, label left, label top}.
    std::array<std::array<int, 4>, SlotCount> items;
};

// Design positions, which also fix the distances inside a group: captions sit 73 right and 8 below
// their button in slots 0 to 2, and 13 right and 8 below in slots 3 and 4.
const std::array<std::array<int, 4>, SlotCount> kDesign = {{
    {99, 241, 172, 249},
    {99, 275, 172, 283},
    {99, 309, 172, 317},
    {467, 279, 480, 287},
    {467, 327, 480, 335},
}};

TEST(Placement, GroupsMoveAsBlocks)
{
    // In the worked example GroupOneTop=100 moves the group by 100 - 241 = -141, so the tops 275
    // and 309 become 134 and 168. GroupOneLeft=20 shifts by -79 and takes the captions from 172 to
    // 93. In the far case button and caption both stop at 1073741824, which is 2 to the power 30,
    // so the gap between them is lost but nothing overflows.
    const PlacementCase cases[] = {
        {"absent", "", kDesign},
        {"offsets of 0", "GroupOneTop=241\nGroupOneLeft=99\nGroupTwoTop=279\nGroupTwoLeft=467\n", kDesign},
        {"negative", "GroupOneTop=-5\nGroupOneLeft=-1\nGroupTwoTop=-100\nGroupTwoLeft=-2147483648\n", kDesign},
        {"worked example", "GroupOneTop=100\nGroupOneLeft=20\nGroupTwoTop=300\nGroupTwoLeft=-1\n",
         {{{20, 100, 93, 108}, {20, 134, 93, 142}, {20, 168, 93, 176}, {467, 300, 480, 308}, {467, 348, 480, 356}}}},
        {"top edge", "GroupOneTop=0\n",
         {{{99, 0, 172, 8}, {99, 34, 172, 42}, {99, 68, 172, 76}, kDesign[3], kDesign[4]}}},
        {"right edge", "GroupTwoLeft=580\n",
         {{kDesign[0], kDesign[1], kDesign[2], {580, 279, 593, 287}, {580, 327, 593, 335}}}},
        {"far away", "GroupOneLeft=2147483647\n",
         {{{1073741824, 241, 1073741824, 249}, {1073741824, 275, 1073741824, 283},
           {1073741824, 309, 1073741824, 317}, kDesign[3], kDesign[4]}}},
    };
    for (const auto& example : cases) {
        MenuSession menu;
        menu.WriteSettings("[ZVK-Layout]\n" + example.layout);
        menu.Start();
        auto& form = menu.Form();
        for (int slot = 0; slot < SlotCount; ++slot) {
            const auto& expected = example.items[slot];
            EXPECT_EQ(form.ItemImages[slot]->Left(), expected[0]) << example.name << " slot " << slot;
            EXPECT_EQ(form.ItemImages[slot]->Top(), expected[1]) << example.name << " slot " << slot;
            EXPECT_EQ(form.ItemLabels[slot]->Left(), expected[2]) << example.name << " slot " << slot;
            EXPECT_EQ(form.ItemLabels[slot]->Top(), expected[3]) << example.name << " slot " << slot;
            // Moving a group must not stretch or shrink its buttons.
            EXPECT_EQ(form.ItemImages[slot]->Width(), 76);
            EXPECT_EQ(form.ItemImages[slot]->Height(), 44);
        }
    }
}

TEST(Placement, CopyrightLineMovesOnlyWhereItStaysInside)
{
    // The size of the line depends on the font, so a first session measures it with the same text
    // the cases use.
    MenuSession probe;
    probe.WriteSettings("[ZVK-Product]\nCopyrightYears=2001 Sample Corp\n");
    probe.Start();
    const int width = probe.Form().LabelCopyright->Width();
    const int height = probe.Form().LabelCopyright->Height();
    // The last positions at which the line still fits completely; one pixel more is refused.
    const int lastTop = 400 - height;
    const int lastLeft = 600 - width;

    // Each refused key falls back to its own design value, 143 for left or 164 for top, while the
    // other key still applies: with CRTop=380 and a left that is one too far, the line lands at
    // 143,380.
    const std::tuple<std::string, int, int> cases[] = {
        {"", 143, 164},
        {"CRTop=" + std::to_string(lastTop) + "\n", 143, lastTop},
        {"CRTop=" + std::to_string(lastTop + 1) + "\n", 143, 164},
        {"CRTop=0\n", 143, 0},
        {"CRLeft=" + std::to_string(lastLeft) + "\n", lastLeft, 164},
        {"CRLeft=" + std::to_string(lastLeft + 1) + "\n", 143, 164},
        {"CRTop=380\nCRLeft=" + std::to_string(lastLeft + 1) + "\n", 143, 380},
        {"CRTop=" + std::to_string(lastTop + 1) + "\nCRLeft=0\n", 0, 164},
        {"CRTop=-3\nCRLeft=-1\n", 143, 164},
    };
    for (const auto& [layout, left, top] : cases) {
        MenuSession menu;
        menu.WriteSettings("[ZVK-Product]\nCopyrightYears=2001 Sample Corp\n[ZVK-Layout]\n" + layout);
        menu.Start();
        EXPECT_EQ(menu.Form().LabelCopyright->Left(), left) << layout;
        EXPECT_EQ(menu.Form().LabelCopyright->Top(), top) << layout;
    }
}

TEST(Placement, EmptyCopyrightSizesAsOneBlank)
{
    MenuSession probe;
    probe.WriteSettings("[ZVK-Product]\nCopyrightYears=2001\n");
    probe.Start();
    const int lineHeight = probe.Form().LabelCopyright->Height();

    MenuSession menu;
    menu.WriteSettings("[ZVK-Layout]\nCRTop=" + std::to_string(400 - lineHeight) + "\nCRLeft=595\n");
    menu.Start();
    auto* label = menu.Form().LabelCopyright;
    EXPECT_EQ(label->Height(), lineHeight);
    EXPECT_GT(label->Width(), 0);
    EXPECT_LE(label->Width(), 5);
    EXPECT_EQ(label->Top(), 400 - lineHeight);
    EXPECT_EQ(label->Left(), 595);
}

TEST(Placement, PartsBeyondTheWindowTakeNoClicks)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Layout]\nGroupTwoLeft=580\n[ZVK-Menu]\nItem[3][0].Caption=Edge\nItem[3][0].Command=edge\n");
    menu.Start();
    // With its left edge at 580 the button reaches to column 655, but the window ends at 599. This
    // click hits the last column inside.
    menu.Backend().Click(599, 290);
    EXPECT_EQ(menu.Backend().Launches().size(), 1u);
    // Ends the pause after the first launch; otherwise the next two clicks would be ignored for
    // that reason and prove nothing about the window edge.
    menu.Backend().Advance(3000);
    menu.Backend().Click(600, 290);
    menu.Backend().Click(620, 290);
    EXPECT_EQ(menu.Backend().Launches().size(), 1u);
}

}  // namespace
