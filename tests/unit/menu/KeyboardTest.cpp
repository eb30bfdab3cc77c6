/*
 * Checks that the menu can be worked from the keyboard: Tab and the arrows move the highlight,
 * Return and Space run the highlighted item, and Escape closes the menu. The tests start a menu
 * with StartMenu, send keys and pointer moves through the backend, and read back the lit slot, the
 * form's active control, the page and the launched commands. Keyboard and pointer share one
 * highlight, so several tests mix the two and check who moved it last. The item that runs is the
 * one highlighted at that moment, so the order of the keys matters throughout.
 */
#include <gtest/gtest.h>

#include "tests/support/MenuSession.h"
#include "tests/support/SolidGraphic.h"

namespace {

constexpr std::uint32_t kUpColour = 0x102030;
constexpr std::uint32_t kGlowColour = 0xF0E0D0;
constexpr TShiftState kShift{.shift = true};

// Page 0: items in slots 0, 2, 3 ("More") and 4 (slot 1 empty); page 1: slots 1 and 4.
void StartMenu(MenuSession& menu, const std::string& layout = "TextColor=00FFFF\nTextHigh=FFFFFF\n")
{
    RegisterSolidGraphic();
    menu.Write("menu/up.solid", SolidFile(76, 44, kUpColour));
    menu.Write("menu/glow.solid", SolidFile(76, 44, kGlowColour));
    // RunDelay sets the pause after a launch to 1000 ms, which a test ends with Advance(1000).
    menu.WriteSettings("[ZVK-Layout]\nButtonUp=menu\\up.solid\nButtonGlow=menu\\glow.solid\nRunDelay=1000\n" + layout +
                       "[ZVK-Menu]\n"
                       "Item[0][0].Caption=Install\nItem[0][0].Command=setup.sh\n"
                       "Item[2][0].Caption=Read me\nItem[2][0].Command=readme.txt\n"
                       "Item[3][0].Caption=More\nItem[3][0].Command=next\n"
                       "Item[4][0].Caption=Exit\nItem[4][0].Command=exit\n"
                       "Item[1][1].Caption=Tools\nItem[1][1].Command=tools.sh\n"
                       "Item[4][1].Caption=Back\nItem[4][1].Command=back\n");
    menu.Start();
}

// The slot shown highlighted, by the pointer's own marks: caption colour and glow picture.
int LitSlot(MenuSession& menu)
{
    auto& form = menu.Form();
    const auto pixels = menu.Backend().RenderPixels();
    int lit = -1;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The colour and the glow must agree for every slot, so an item marked in one way alone
        // fails inside this helper.
        const bool coloured = form.ItemLabels[slot]->Font().Color() == form.Settings.TextHigh;
        const TRect box = form.ItemImages[slot]->WindowRect();
        // A hidden button does not count as glowing. A highlight left on a slot that the page
        // hides would therefore fail the comparison below, and such a test has to look at the
        // label's colour directly.
        const bool glowing = form.ItemImages[slot]->Visible() &&
                             pixels[static_cast<std::size_t>(box.top + 2) * 600 + box.left + 2] == kGlowColour;
        EXPECT_EQ(coloured, glowing) << "slot " << slot;
        if (coloured) {
            EXPECT_EQ(lit, -1) << "two slots highlighted";
            lit = slot;
        }
    }
    // Is -1 when no slot is lit. With equal text colours every label would count as lit, so the
    // helper is of no use there.
    return lit;
}

void MoveOnto(MenuSession& menu, const TControl* control)
{
    const auto [x, y] = CentreOf(control);
    menu.Backend().MoveMouse(x, y);
}

TEST(Keyboard, TabAndArrowsMoveTheHighlightOverVisibleItemsInSlotOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<TKey, TShiftState>> keys;
        int expected;
    };
    // The visible slots of page 0 are 0, 2, 3 and 4. Three steps forward from nothing give 0, 2,
    // 3; two steps back give 4, 3. An expected slot of -1 means that nothing is highlighted.
    const Case cases[] = {
        {"tab from nothing: first item", {{VK_TAB, {}}}, 0},
        {"shift+tab from nothing: last item", {{VK_TAB, kShift}}, 4},
        {"tab skips the hidden slot 1", {{VK_TAB, {}}, {VK_TAB, {}}}, 2},
        {"tab wraps after the last", {{VK_TAB, kShift}, {VK_TAB, {}}}, 0},
        {"shift+tab wraps before the first", {{VK_TAB, {}}, {VK_TAB, kShift}}, 4},
        {"down and right go forward", {{VK_DOWN, {}}, {VK_RIGHT, {}}, {VK_DOWN, {}}}, 3},
        {"up and left go back", {{VK_UP, {}}, {VK_LEFT, {}}}, 3},
        {"ctrl+tab is the desktop's", {{VK_TAB, {.control = true}}}, -1},
        {"other keys do nothing", {{'A', {}}}, -1},
    };
    for (const Case& c : cases) {
        MenuSession menu;
        StartMenu(menu);
        for (const auto& [key, shift] : c.keys)
            menu.Backend().PressKey(key, shift);
        EXPECT_EQ(LitSlot(menu), c.expected) << c.name;
        // The active control must follow the highlight: the label of the lit slot, or null when
        // none is lit.
        EXPECT_EQ(menu.Form().ActiveControl(), c.expected < 0 ? nullptr : menu.Form().ItemLabels[c.expected]) << c.name;
    }
}

TEST(Keyboard, OneHighlightWhoeverMovedLast)
{
    MenuSession menu;
    StartMenu(menu);
    auto& form = menu.Form();
    MoveOnto(menu, form.LabelActionThree);
    EXPECT_EQ(LitSlot(menu), 2);
    // Tab goes on from the slot the pointer chose, from 2 to 3, and does not begin again at the
    // first item.
    menu.Backend().PressKey(VK_TAB);
    EXPECT_EQ(LitSlot(menu), 3);
    // The pointer still rests on slot 2; moving over it takes the highlight back.
    MoveOnto(menu, form.ImageActionThree);
    EXPECT_EQ(LitSlot(menu), 2);
    menu.Backend().MoveMouse(20, 20);
    EXPECT_EQ(LitSlot(menu), -1);
    // The backdrop clears the keyboard's position along with the highlight, so the next Tab starts
    // at slot 0 and does not go on to slot 3.
    EXPECT_EQ(form.ActiveControl(), nullptr);
    menu.Backend().PressKey(VK_TAB);
    EXPECT_EQ(LitSlot(menu), 0);
}

TEST(Keyboard, ReturnAndSpaceRunTheHighlightedItem)
{
    for (const TKey key : {VK_RETURN, VK_SPACE}) {
        MenuSession menu;
        StartMenu(menu);
        auto& backend = menu.Backend();
        backend.PressKey(key);
        EXPECT_TRUE(backend.Launches().empty()) << "nothing highlighted, nothing runs";
        backend.PressKey(VK_TAB);
        backend.PressKey(key);
        // Stops the test when nothing was launched, since the next line reads the first launch.
        ASSERT_EQ(backend.Launches().size(), 1u);
        EXPECT_EQ(backend.Launches()[0].command, "setup.sh");
        // The run pause keeps every key out, Escape included, as it keeps clicks out.
        for (const TKey ignored : {VK_TAB, key, VK_ESCAPE})
            backend.PressKey(ignored);
        // Still one launch: the second press of the key came during the pause and was dropped, not
        // kept for later.
        EXPECT_EQ(backend.Launches().size(), 1u);
        EXPECT_EQ(LitSlot(menu), 0);
        EXPECT_FALSE(backend.QuitRequested());
        // The end of the pause clears the highlight, and the keyboard starts afresh.
        backend.Advance(1000);
        EXPECT_EQ(LitSlot(menu), -1);
        // From nothing, two steps back reach slot 4 and then slot 3, whose command leads to the
        // next page. The keys are working again.
        backend.PressKey(VK_TAB, kShift);
        backend.PressKey(VK_TAB, kShift);
        backend.PressKey(key);
        EXPECT_EQ(menu.Form().PageIndex, 1);
    }
}

TEST(Keyboard, APageReachedByKeyHighlightsItsFirstItemAndOneReachedByClickKeepsTheSlot)
{
    MenuSession menu;
    StartMenu(menu);
    auto& form = menu.Form();
    for (int i = 0; i < 3; ++i)
        menu.Backend().PressKey(VK_TAB);
    // Three Tabs went through slots 0, 2 and 3.
    EXPECT_EQ(LitSlot(menu), 3);
    menu.Backend().PressKey(VK_RETURN);
    EXPECT_EQ(form.PageIndex, 1);
    // Slot 0 is empty on page 1, so its first visible item is in slot 1.
    EXPECT_EQ(LitSlot(menu), 1);
    // Moves from slot 1 to slot 4, the item that leads back; Space then runs it and page 0 opens
    // on its first item.
    menu.Backend().PressKey(VK_TAB);
    menu.Backend().PressKey(VK_SPACE);
    EXPECT_EQ(form.PageIndex, 0);
    EXPECT_EQ(LitSlot(menu), 0);

    // A click on "More" leaves the highlight where the pointer put it: on slot 3, which the
    // next page hides. There it runs nothing; Tab goes on to the next visible item.
    const auto [x, y] = CentreOf(form.LabelActionFour);
    menu.Backend().Click(x, y);
    EXPECT_EQ(form.PageIndex, 1);
    // The label is read directly, as LitSlot would object to a coloured label whose button is
    // hidden.
    EXPECT_EQ(form.ItemLabels[3]->Font().Color(), form.Settings.TextHigh);
    EXPECT_EQ(form.ActiveControl(), form.ItemLabels[3]);
    menu.Backend().PressKey(VK_RETURN);
    EXPECT_EQ(form.PageIndex, 1);
    menu.Backend().PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), form.ItemLabels[4]);
}

TEST(Keyboard, EscapeClosesTheMenu)
{
    MenuSession menu;
    StartMenu(menu);
    // No item is highlighted here; Escape does not need one.
    menu.Backend().PressKey(VK_ESCAPE);
    EXPECT_TRUE(menu.Backend().QuitRequested());
}

TEST(Keyboard, EqualColoursShowNoHighlightButTheKeyboardStillWorks)
{
    MenuSession menu;
    StartMenu(menu, "TextColor=00FFFF\nTextHigh=00FFFF\n");
    menu.Backend().PressKey(VK_TAB, kShift);
    menu.Backend().PressKey(VK_TAB, kShift);
    // The colours cannot show the position, so it is read from the active control: two steps back
    // from nothing give slot 3.
    EXPECT_EQ(menu.Form().ActiveControl(), menu.Form().ItemLabels[3]);
    // Two pixels inside slot 3's box at (467, 279): the button keeps its normal picture although
    // its item is the active one.
    EXPECT_EQ(menu.Backend().RenderPixels()[static_cast<std::size_t>(279 + 2) * 600 + 467 + 2], kUpColour);
    menu.Backend().PressKey(VK_RETURN);
    EXPECT_EQ(menu.Form().PageIndex, 1);
    EXPECT_EQ(menu.Form().ActiveControl(), menu.Form().ItemLabels[1]);
}

}  // namespace
