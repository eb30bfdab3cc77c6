/*
 * Checks how clicks on menu items move between pages or launch commands, and which control
 * receives a click. The form shows one page of the slot and page table at a time, and a slot
 * without a caption is hidden. The commands next, back and home change PageIndex within 0 to 7 and
 * refill the slots, while other commands except exit go to the backend as launches. The tests
 * click at real coordinates, so visibility, overlap and stacking of the controls all take part in
 * the outcome.
 */
#include <gtest/gtest.h>

#include "tests/support/MenuSession.h"

namespace {

// Page 0 holds slots 0, 1, 3 and 4; slot 3 leads on, and every page up to 7 has a "More"
// in slot 3 and a "Back" in slot 4 so both ends of the table can be reached.
std::string PagedSettings()
{
    std::string text = "[ZVK-Product]\nTitle=Pages\n[ZVK-Menu]\n"
                       "Item[0][0].Caption=Install\nItem[0][0].Command=setup\\setup.sh\nItem[0][0].Hint=Install it|long\n"
                       "Item[1][0].Caption=Read me\nItem[1][0].Command=readme.txt\n"
                       "Item[4][0].Caption=Back\nItem[4][0].Command=back\n"
                       "Item[2][1].Caption=Home\nItem[2][1].Command=home\n";
    // The first index of an Item key is the slot and the second the page. The loop skips "Back" on
    // page 0, whose entry is written above, so no key appears twice.
    for (int page = 0; page < PageCount; ++page) {
        const std::string prefix = "Item[3][" + std::to_string(page) + "].";
        text += prefix + "Caption=More\n" + prefix + "Command=next\n";
        if (page > 0) {
            const std::string back = "Item[4][" + std::to_string(page) + "].";
            text += back + "Caption=Back\n" + back + "Command=back\n";
        }
    }
    return text;
}

// Clicks the centre of a slot's button, or of its caption with onLabel. It does not check that the
// slot is visible, so it can also aim at a hidden one.
void ClickSlot(MenuSession& menu, int slot, bool onLabel = false)
{
    auto& form = menu.Form();
    // The cast gives both branches one pointer type; the label and image classes differ, and the
    // conditional operator needs a common one.
    const TControl* control = onLabel ? static_cast<TControl*>(form.ItemLabels[slot]) : form.ItemImages[slot];
    const auto [x, y] = CentreOf(control);
    menu.Backend().Click(x, y);
}

// Besides collecting the visibility it expects a slot's label and image to agree, so each caller
// also tests that the pair is shown or hidden together.
std::vector<bool> VisibleSlots(TFormPreinstaller& form)
{
    std::vector<bool> visible;
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(form.ItemLabels[slot]->Visible(), form.ItemImages[slot]->Visible()) << slot;
        visible.push_back(form.ItemLabels[slot]->Visible());
    }
    return visible;
}

TEST(Navigation, FirstPageShowsItsItemsAndHidesEmptySlots)
{
    MenuSession menu;
    menu.WriteSettings(PagedSettings());
    menu.Start();
    auto& form = menu.Form();
    EXPECT_EQ(VisibleSlots(form), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(form.ItemLabels[0]->Caption(), "Install");
    // The whole hint is kept on both controls; the text after the bar is not split off.
    EXPECT_EQ(form.ItemLabels[0]->Hint(), "Install it|long");
    EXPECT_EQ(form.ItemImages[0]->Hint(), "Install it|long");
    EXPECT_EQ(form.ItemLabels[2]->Caption(), "");
}

TEST(Navigation, NextBackAndHomeChangeThePage)
{
    MenuSession menu;
    menu.WriteSettings(PagedSettings());
    menu.Start();
    auto& form = menu.Form();
    ClickSlot(menu, 3);
    EXPECT_EQ(form.PageIndex, 1);
    // Page 1 has nothing in slots 0 and 1, so they are hidden again although page 0 used them.
    EXPECT_EQ(VisibleSlots(form), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(form.ItemLabels[2]->Caption(), "Home");
    // The clicks take turns between button and caption while the page goes 1, 2, 1, 0, so both
    // ways in are tried for moving on and back.
    ClickSlot(menu, 3, true);
    EXPECT_EQ(form.PageIndex, 2);
    ClickSlot(menu, 4, true);
    EXPECT_EQ(form.PageIndex, 1);
    ClickSlot(menu, 2);
    EXPECT_EQ(form.PageIndex, 0);
    EXPECT_EQ(form.ItemLabels[0]->Caption(), "Install");
    // Page commands are handled inside the menu and must not reach the backend as programs to run.
    EXPECT_TRUE(menu.Backend().Launches().empty());
}

TEST(Navigation, TheTableIsNeverLeftAtEitherEnd)
{
    MenuSession menu;
    menu.WriteSettings(PagedSettings());
    menu.Start();
    auto& form = menu.Form();
    ClickSlot(menu, 4);  // "back" on page 0
    EXPECT_EQ(form.PageIndex, 0);
    EXPECT_EQ(form.ItemLabels[0]->Caption(), "Install");
    // Seven clicks lead from page 0 to page 7, the last one. The click after the loop would ask
    // for page 8, outside the table.
    for (int page = 1; page < PageCount; ++page)
        ClickSlot(menu, 3);
    EXPECT_EQ(form.PageIndex, 7);
    ClickSlot(menu, 3);  // "next" on page 7
    EXPECT_EQ(form.PageIndex, 7);
    EXPECT_EQ(form.ItemLabels[3]->Caption(), "More");
    EXPECT_TRUE(menu.Backend().Launches().empty());
}

// Keywords match by exact letter case and without extra blanks; "homepage" shows that a matching
// beginning is not enough. Everything else is launched, even an empty command, and "Exit" does not
// end the program.
TEST(Navigation, OnlyExactKeywordsNavigate)
{
    // Blanks at the ends of a value only survive inside quotes.
    const char* launched[] = {"Next", "NEXT", "\" next\"", "\"next \"", "Exit", "homepage", ""};
    for (const char* command : launched) {
        MenuSession menu;
        menu.WriteSettings(std::string("[ZVK-Menu]\nItem[0][0].Caption=Go\nItem[0][0].Command=") + command + "\n");
        menu.Start();
        ClickSlot(menu, 0);
        EXPECT_EQ(menu.Form().PageIndex, 0) << command;
        EXPECT_FALSE(menu.App().Terminated()) << command;
        ASSERT_EQ(menu.Backend().Launches().size(), 1u) << command;
    }
}

// The page is filled again even though the index does not change, and the item has to remain
// visible afterwards.
TEST(Navigation, HomeOnTheFirstPageStaysThere)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[0][0].Caption=Home\nItem[0][0].Command=home\n");
    menu.Start();
    ClickSlot(menu, 0);
    EXPECT_EQ(menu.Form().PageIndex, 0);
    EXPECT_TRUE(menu.Form().ItemLabels[0]->Visible());
}

TEST(Navigation, LabelAndButtonOfASlotRunTheSameCommand)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[1][0].Caption=Read me\nItem[1][0].Command=docs\\readme.txt\nItem[1][0].Hint=Docs\n");
    menu.Start();
    ClickSlot(menu, 1, true);
    // The first launch starts the default pause of 3000 milliseconds. Without this step the second
    // click would fall into it and be ignored.
    menu.Backend().Advance(3000);
    ClickSlot(menu, 1, false);
    const auto& launches = menu.Backend().Launches();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].command, "docs\\readme.txt");
    EXPECT_EQ(launches[1].command, "docs\\readme.txt");
}

// Slot 0 has a command but no caption and slot 2 has neither, so both are hidden and their area
// must not react. Slot 1 is visible without a command; a click on it would launch the empty
// command and spoil the check, which is why the second click keeps clear of it.
TEST(Navigation, HiddenSlotsTakeNoClicks)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[0][0].Command=orphan.exe\nItem[1][0].Caption=Shown\n");
    menu.Start();
    ClickSlot(menu, 2);
    const auto [x, y] = CentreOf(menu.Form().ImageActionOne);
    menu.Backend().Click(x, y - 10);  // above the overlap with slot 1
    EXPECT_TRUE(menu.Backend().Launches().empty());
}

TEST(Navigation, OverlappingButtonsBelongToTheUpperOne)
{
    MenuSession menu;
    menu.WriteSettings(
        "[ZVK-Menu]\nItem[0][0].Caption=One\nItem[0][0].Command=one\nItem[1][0].Caption=Two\nItem[1][0].Command=two\n");
    menu.Start();
    // Slot 0's button covers rows 241 to 284 and slot 1's rows 275 to 318, both from column 99.
    // The point 119,280 is inside both and left of the captions at 172, so the stacking of the two
    // images alone decides.
    menu.Backend().Click(119, 280);
    ASSERT_EQ(menu.Backend().Launches().size(), 1u);
    EXPECT_EQ(menu.Backend().Launches()[0].command, "two");
}

TEST(Navigation, AClickNeedsPressAndReleaseOnTheSameControl)
{
    MenuSession menu;
    menu.WriteSettings(
        "[ZVK-Menu]\nItem[0][0].Caption=One\nItem[0][0].Command=one\nItem[3][0].Caption=Two\nItem[3][0].Command=two\n");
    menu.Start();
    auto& backend = menu.Backend();
    const auto [x0, y0] = CentreOf(menu.Form().ImageActionOne);
    const auto [x3, y3] = CentreOf(menu.Form().ImageActionFour);
    // Press on one item and release on another: neither may launch.
    backend.Press(x0, y0);
    backend.Release(x3, y3);
    // The right button does not click, even when pressed and released on the same spot.
    backend.Press(x0, y0, TMouseButton::mbRight);
    backend.Release(x0, y0, TMouseButton::mbRight);
    EXPECT_TRUE(backend.Launches().empty());
    backend.Press(x3, y3);
    // The pointer drifts a little between press and release but stays on the item, which still
    // counts as a click.
    backend.Release(x3 + 3, y3 + 2);
    ASSERT_EQ(backend.Launches().size(), 1u);
    EXPECT_EQ(backend.Launches()[0].command, "two");
}

TEST(Navigation, TheCopyrightLineHasNoClick)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Product]\nCopyrightYears=2001\n");
    menu.Start();
    // The label has a caption here, so the click lands on real text and still does nothing.
    const auto [x, y] = CentreOf(menu.Form().LabelCopyright);
    menu.Backend().Click(x, y);
    EXPECT_TRUE(menu.Backend().Launches().empty());
    EXPECT_TRUE(menu.Backend().Boxes().empty());
}

}  // namespace
