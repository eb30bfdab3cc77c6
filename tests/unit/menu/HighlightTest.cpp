/*
 * Checks how the pointer moves the highlight between menu items, how little is repainted for it,
 * and when an item's tooltip comes and goes. The highlight tests start a menu through
 * StartWithButtons, move the pointer through the backend and read the result from the form or the
 * window. A highlight shows in two places, the colour of the label and the picture of the button;
 * Highlighted reads the first and ButtonColour the second. The tooltip tests write their own
 * settings and drive the backend's clock by hand.
 */
#include <gtest/gtest.h>

#include "tests/support/MenuSession.h"
#include "tests/support/SolidGraphic.h"

namespace {

constexpr std::uint32_t kUpColour = 0x102030;
constexpr std::uint32_t kGlowColour = 0xF0E0D0;

// Five items on page 0 and two on page 1, with solid pictures that tell the normal button
// from the glowing one.
void StartWithButtons(MenuSession& menu, const std::string& layout = "TextColor=00FFFF\nTextHigh=FFFFFF\n")
{
    // The .solid format must be registered before Start loads the pictures.
    RegisterSolidGraphic();
    menu.Write("menu/up.solid", SolidFile(76, 44, kUpColour));
    menu.Write("menu/glow.solid", SolidFile(76, 44, kGlowColour));
    // The layout text lands inside the ZVK-Layout section, just ahead of the next section header,
    // so it must consist of whole lines and end with a line break.
    std::string text = "[ZVK-Layout]\nButtonUp=menu\\up.solid\nButtonGlow=menu\\glow.solid\n" + layout + "[ZVK-Menu]\n";
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::string key = "Item[" + std::to_string(slot) + "][0].";
        text += key + "Caption=Item " + std::to_string(slot) + "\n" + key + "Command=" + (slot == 3 ? "next" : "run") + "\n";
    }
    // Slot 3 gets no entry on page 1, which the page change test relies on.
    text += "Item[0][1].Caption=Second page\nItem[0][1].Command=back\n";
    menu.WriteSettings(text);
    menu.Start();
}

bool Highlighted(TFormPreinstaller& form, int slot)
{
    // Tells nothing when TextColor equals TextHigh, as every label would then pass; the test with
    // equal colours looks at the button instead.
    return form.ItemLabels[slot]->Font().Color() == form.Settings.TextHigh;
}

std::uint32_t ButtonColour(MenuSession& menu, int slot)
{
    const auto pixels = menu.Backend().RenderPixels();
    const TRect box = menu.Form().ItemImages[slot]->WindowRect();
    // Samples a point two pixels inside the box. The test pictures have one colour throughout, so
    // a single pixel tells which of them is shown.
    return pixels[static_cast<std::size_t>(box.top + 2) * 600 + box.left + 2];
}

void MoveOnto(MenuSession& menu, const TControl* control)
{
    const auto [x, y] = CentreOf(control);
    menu.Backend().MoveMouse(x, y);
}

TEST(Highlight, PointingAtAnItemLightsItAndTheBackdropClearsIt)
{
    MenuSession menu;
    StartWithButtons(menu);
    auto& form = menu.Form();
    EXPECT_EQ(ButtonColour(menu, 0), kUpColour);
    MoveOnto(menu, form.LabelActionOne);
    EXPECT_TRUE(Highlighted(form, 0));
    EXPECT_EQ(ButtonColour(menu, 0), kGlowColour);
    menu.Backend().MoveMouse(20, 20);
    EXPECT_FALSE(Highlighted(form, 0));
    EXPECT_EQ(ButtonColour(menu, 0), kUpColour);
    EXPECT_EQ(form.ItemLabels[0]->Font().Color(), form.Settings.TextColor);
}

TEST(Highlight, MovingStraightToAnotherItemMovesTheHighlightInOneEvent)
{
    MenuSession menu;
    StartWithButtons(menu);
    auto& form = menu.Form();
    MoveOnto(menu, form.ImageActionOne);
    // No stop on the backdrop in between: this one move has to put slot 0 out and light slot 3.
    MoveOnto(menu, form.ImageActionFour);
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(Highlighted(form, slot), slot == 3) << slot;
    EXPECT_EQ(ButtonColour(menu, 0), kUpColour);
    EXPECT_EQ(ButtonColour(menu, 3), kGlowColour);
}

TEST(Highlight, OverlapPointHighlightsTheUpperButton)
{
    MenuSession menu;
    StartWithButtons(menu);
    // Slot 0's box spans 99 to 174 across and 241 to 284 down, so the point is inside it. The item
    // of slot 1 also reaches here and wins.
    menu.Backend().MoveMouse(119, 280);
    EXPECT_FALSE(Highlighted(menu.Form(), 0));
    EXPECT_TRUE(Highlighted(menu.Form(), 1));
}

TEST(Highlight, PlacesWithoutAHandlerKeepTheHighlight)
{
    MenuSession menu;
    StartWithButtons(menu);
    auto& form = menu.Form();
    MoveOnto(menu, form.LabelActionTwo);
    MoveOnto(menu, form.LabelCopyright);
    EXPECT_TRUE(Highlighted(form, 1));
    menu.Backend().LeaveWindow();
    EXPECT_TRUE(Highlighted(form, 1));
}

TEST(Highlight, EqualColoursNeverShowTheGlow)
{
    MenuSession menu;
    StartWithButtons(menu, "TextColor=00FFFF\nTextHigh=00FFFF\n");
    MoveOnto(menu, menu.Form().ImageActionOne);
    EXPECT_EQ(ButtonColour(menu, 0), kUpColour);
}

TEST(Highlight, SurvivesAPageChangeUntilTheNextMove)
{
    MenuSession menu;
    StartWithButtons(menu);
    auto& form = menu.Form();
    const auto [x, y] = CentreOf(form.ImageActionFour);
    // The click lands on slot 3, which both highlights it and turns to page 1.
    menu.Backend().Click(x, y);
    EXPECT_EQ(form.PageIndex, 1);
    // Slot 3 is empty on page 1: hidden, but still in the highlight colour and glowing.
    EXPECT_FALSE(form.ItemLabels[3]->Visible());
    EXPECT_TRUE(Highlighted(form, 3));
    EXPECT_EQ(form.ItemImages[3]->Picture().Width(), 76);
    // The next move over the backdrop clears the mark even though the item is hidden.
    menu.Backend().MoveMouse(20, 20);
    EXPECT_FALSE(Highlighted(form, 3));
}

TEST(Highlight, UnchangedStateRepaintsNothing)
{
    MenuSession menu;
    StartWithButtons(menu);
    auto& backend = menu.Backend();
    // The first move may repaint something, so it is made before the counter is reset. The 80
    // moves that follow stay on the backdrop and must add nothing.
    backend.MoveMouse(10, 10);
    backend.ResetDamage();
    for (int x = 10; x < 90; ++x)
        backend.MoveMouse(x, 20);
    EXPECT_EQ(backend.DamageCount(), 0u);

    MoveOnto(menu, menu.Form().LabelActionOne);
    EXPECT_GT(backend.DamageCount(), 0u);
    backend.ResetDamage();
    const TRect label = menu.Form().LabelActionOne->WindowRect();
    for (int x = label.left; x < label.right; ++x)
        backend.MoveMouse(x, label.top + 5);
    // The label and the button belong to the same item, so crossing from one to the other changes
    // no state.
    MoveOnto(menu, menu.Form().ImageActionOne);
    EXPECT_EQ(backend.DamageCount(), 0u);
}

TEST(Highlight, AHighlightChangeRepaintsOnlyTheTwoItems)
{
    MenuSession menu;
    StartWithButtons(menu);
    auto& backend = menu.Backend();
    auto& form = menu.Form();
    MoveOnto(menu, form.LabelActionOne);
    backend.ResetDamage();
    MoveOnto(menu, form.LabelActionFive);
    // The limit is twice the label and button area of the item left and the item entered, leaving
    // room for each part to be reported twice. The check for more than 0 keeps the test from
    // passing when nothing is repainted.
    std::uint64_t itemArea = 0;
    for (int slot : {0, 4})
        itemArea += 2u * (form.ItemLabels[slot]->Width() * form.ItemLabels[slot]->Height() + 76 * 44);
    EXPECT_LE(backend.DamageArea(), itemArea);
    EXPECT_GT(backend.DamageArea(), 0u);
}

TEST(Tooltip, ShowsTheHintUpToTheBarAfterAPauseBelowThePointer)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Hint=Install|Runs the installer\n"
                       "Item[1][0].Caption=Plain\n");
    menu.Start();
    auto& backend = menu.Backend();
    const auto [x, y] = CentreOf(menu.Form().ImageActionOne);
    backend.MoveMouse(x, y - 10);
    // The tooltip is due 500 ms after the pointer reaches the control. The move at 499 does not
    // start the count again, so one more millisecond shows it, at the pointer's latest x.
    backend.Advance(499);
    EXPECT_FALSE(backend.ShownTooltip());
    backend.MoveMouse(x + 1, y - 10);  // resting on the same control keeps the count
    backend.Advance(1);
    ASSERT_TRUE(backend.ShownTooltip());
    EXPECT_EQ(backend.ShownTooltip()->text, "Install");
    EXPECT_EQ(backend.ShownTooltip()->x, x + 1);
    EXPECT_GT(backend.ShownTooltip()->y, y - 10);
    // It stays for 2500 ms from its appearance: still there after 2499, gone one millisecond
    // later.
    backend.Advance(2499);
    EXPECT_TRUE(backend.ShownTooltip());
    backend.Advance(1);
    EXPECT_FALSE(backend.ShownTooltip());
}

TEST(Tooltip, GoesWhenThePointerMovesOnOrLeaves)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Hint=Install\n"
                       "Item[3][0].Caption=More\nItem[3][0].Hint=|nothing before the bar\n");
    menu.Start();
    auto& backend = menu.Backend();
    const auto [x, y] = CentreOf(menu.Form().LabelActionOne);
    backend.MoveMouse(x, y);
    backend.Advance(600);
    ASSERT_TRUE(backend.ShownTooltip());
    const auto [x3, y3] = CentreOf(menu.Form().ImageActionFour);
    // The old tooltip must go with the move itself, before any time passes.
    backend.MoveMouse(x3, y3);
    EXPECT_FALSE(backend.ShownTooltip());
    backend.Advance(1000);
    EXPECT_FALSE(backend.ShownTooltip());  // an empty text before the bar shows nothing

    backend.MoveMouse(x, y);
    backend.Advance(600);
    ASSERT_TRUE(backend.ShownTooltip());
    backend.LeaveWindow();
    EXPECT_FALSE(backend.ShownTooltip());
    backend.MoveMouse(20, 20);
    backend.Advance(1000);
    EXPECT_FALSE(backend.ShownTooltip());
}

}  // namespace
