/*
 * Checks what a click on a menu item that runs a program does to the menu, from the launch itself
 * to the pause or the warning after it. The helpers write a settings file with two items, start
 * the menu and click the first item; the tests then read launches, boxes, cursor and timers back
 * from the fake backend. A launch result above 32 starts the run pause, which disables the
 * background panel until RunDelay milliseconds have passed. Any other result shows a warning box
 * and leaves the menu usable. Time moves through Advance, so no test really waits.
 */
#include <gtest/gtest.h>

#include "tests/support/MenuSession.h"

namespace {

// Settings must be on the medium before Start, which reads them. extraLayout lands inside the
// layout section, so it may hold layout keys alone, each ending in a newline. An empty title
// leaves the Title key out altogether instead of writing an empty one. TextColor and TextHigh
// differ so that the tests can tell a highlighted label from a plain one.
void StartLauncher(MenuSession& menu, const std::string& extraLayout = "", const std::string& title = "Launcher")
{
    menu.WriteSettings("[ZVK-Product]\n" + (title.empty() ? std::string() : "Title=" + title + "\n") +
                       "[ZVK-Layout]\nTextColor=00FFFF\nTextHigh=FFFFFF\n" + extraLayout +
                       "[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Command=setup\\setup.exe /quiet\n"
                       "Item[3][0].Caption=More\nItem[3][0].Command=next\n");
    menu.Start();
}

// The click also leaves the pointer resting on the item, which later cursor and highlight checks
// depend on.
void ClickInstall(MenuSession& menu)
{
    const auto [x, y] = CentreOf(menu.Form().ImageActionOne);
    menu.Backend().Click(x, y);
}

TEST(Launch, ASuccessfulStartPausesTheMenuForRunDelay)
{
    MenuSession menu;
    StartLauncher(menu, "RunDelay=2000\n");
    auto& backend = menu.Backend();
    auto& form = menu.Form();
    ClickInstall(menu);
    ASSERT_EQ(backend.Launches().size(), 1u);
    EXPECT_EQ(backend.Launches()[0].command, "setup\\setup.exe /quiet");
    EXPECT_EQ(backend.Launches()[0].cursor, crAppStart);
    EXPECT_TRUE(form.TimerRunPause->Enabled());
    EXPECT_FALSE(form.PanelBackground->Enabled());
    EXPECT_EQ(backend.Cursor(), crAppStart);
    EXPECT_TRUE(backend.Boxes().empty());

    // Nothing reaches the items meanwhile: no launch, no page change, no highlight change.
    ClickInstall(menu);
    // Slot 3 holds "next", so a click that got through would move PageIndex to 1.
    const auto [x3, y3] = CentreOf(form.ImageActionFour);
    backend.Click(x3, y3);
    // The point lies off every item. Outside a pause this move would take the highlight away, as
    // the same move does further down.
    backend.MoveMouse(10, 10);
    EXPECT_EQ(backend.Launches().size(), 1u);
    EXPECT_EQ(form.PageIndex, 0);
    EXPECT_EQ(form.LabelActionOne->Font().Color(), form.Settings.TextHigh);
    EXPECT_EQ(backend.Cursor(), crAppStart);

    // 1999 + 1 makes exactly the 2000 of RunDelay: the panel is still disabled one millisecond
    // before the end and enabled on the last one.
    backend.Advance(1999);
    EXPECT_FALSE(form.PanelBackground->Enabled());
    backend.Advance(1);
    EXPECT_TRUE(form.PanelBackground->Enabled());
    EXPECT_FALSE(form.TimerRunPause->Enabled());
    // The pointer was left at 10,10 during the pause, so the cursor falls back to the default and
    // not to the hand.
    EXPECT_EQ(backend.Cursor(), crDefault);
    const auto [x0, y0] = CentreOf(form.ImageActionOne);
    backend.MoveMouse(x0, y0);
    EXPECT_EQ(backend.Cursor(), crHandPoint);
    EXPECT_EQ(form.LabelActionOne->Font().Color(), form.Settings.TextHigh);
    backend.MoveMouse(10, 10);
    EXPECT_EQ(form.LabelActionOne->Font().Color(), form.Settings.TextColor);
    // With the pause over no timer may keep running; the long advance after this would show a late
    // tick as a change of colour.
    EXPECT_EQ(backend.RunningTimers(), 0u);
    backend.Advance(10000);
    EXPECT_EQ(form.LabelActionOne->Font().Color(), form.Settings.TextColor);

    // A second launch proves that the pause ends completely and can be entered again.
    ClickInstall(menu);
    EXPECT_EQ(backend.Launches().size(), 2u);
}

TEST(Launch, APointerRestingOnTheItemGetsItsCursorBackAfterThePause)
{
    MenuSession menu;
    StartLauncher(menu, "RunDelay=1000\n");
    ClickInstall(menu);
    EXPECT_EQ(menu.Backend().Cursor(), crAppStart);
    menu.Backend().Advance(1000);
    // The pointer has not moved since the click, so the hand has to come back from the end of the
    // pause itself, without a mouse move to trigger it.
    EXPECT_EQ(menu.Backend().Cursor(), crHandPoint);
    // The highlight clears even so; the next move over the item lights it again.
    EXPECT_EQ(menu.Form().LabelActionOne->Font().Color(), menu.Form().Settings.TextColor);
    ClickInstall(menu);
    EXPECT_EQ(menu.Form().LabelActionOne->Font().Color(), menu.Form().Settings.TextHigh);
}

TEST(Launch, AFailedStartShowsTheWarningWithTheDefaultCursor)
{
    MenuSession menu;
    menu.Backend().LaunchResult = 2;
    StartLauncher(menu);
    auto& backend = menu.Backend();
    ClickInstall(menu);
    ASSERT_EQ(backend.Boxes().size(), 1u);
    const auto& box = backend.Boxes()[0];
    EXPECT_EQ(box.text, "There has been an error running the program.");
    EXPECT_EQ(box.caption, "Launcher");
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    // The box records the cursor at the moment it was shown. The start cursor must already be gone
    // by then, or it would stay on screen for as long as the box is open.
    EXPECT_NE(box.cursor, crAppStart);
    EXPECT_TRUE(menu.Form().PanelBackground->Enabled());
    EXPECT_FALSE(menu.Form().TimerRunPause->Enabled());
    // The clicked item stays highlighted and the menu answers at once.
    EXPECT_EQ(menu.Form().LabelActionOne->Font().Color(), menu.Form().Settings.TextHigh);
    // No time is advanced between the two clicks: a failed launch starts no pause, so the second
    // one goes through and brings its own box.
    ClickInstall(menu);
    EXPECT_EQ(backend.Launches().size(), 2u);
    EXPECT_EQ(backend.Boxes().size(), 2u);
}

TEST(Launch, TheWarningSaysUnderItsTextWhatFailedAndWhy)
{
    // Pairs a launch result with the detail line expected for it. Results 2 and 3 share one
    // wording, and 0 gets the general one.
    struct Case {
        std::int32_t result;
        const char* detail;
    };
    const Case cases[] = {
        {2, "setup\\setup.exe /quiet: no such file on this medium"},
        {3, "setup\\setup.exe /quiet: no such file on this medium"},
        {31, "setup\\setup.exe /quiet: no application is set up to open this kind of file"},
        {26, "setup\\setup.exe /quiet: this medium does not allow programs to run"},
        {5, "setup\\setup.exe /quiet: this medium does not let it be read"},
        {0, "setup\\setup.exe /quiet: the system could not start it"},
    };
    for (const Case& item : cases) {
        // A fresh session for each result keeps the box count at one, so index 0 is the box of
        // this case.
        MenuSession menu;
        menu.Backend().LaunchResult = item.result;
        StartLauncher(menu);
        ClickInstall(menu);
        ASSERT_EQ(menu.Backend().Boxes().size(), 1u) << item.result;
        EXPECT_EQ(menu.Backend().Boxes()[0].text, "There has been an error running the program.");
        // The detail repeats the command as configured, arguments included, followed by the
        // reason; the main text stays the same for every result.
        EXPECT_EQ(menu.Backend().Boxes()[0].detail, item.detail);
    }
}

TEST(Launch, WarningCaptionIsEmptyWithoutATitle)
{
    MenuSession menu;
    // 32 is the highest result that still counts as a failure, so the warning appears.
    menu.Backend().LaunchResult = 32;
    StartLauncher(menu, "", "");
    ClickInstall(menu);
    ASSERT_EQ(menu.Backend().Boxes().size(), 1u);
    EXPECT_EQ(menu.Backend().Boxes()[0].caption, "");
}

TEST(Launch, ResultsAbove32AreSuccess)
{
    // 33 and 32 sit on either side of the limit. Zero and negative results are failures too, so
    // the comparison has to be signed.
    for (const auto& [result, succeeds] : {std::pair{33, true}, {42, true}, {32, false}, {0, false}, {-5, false}}) {
        MenuSession menu;
        menu.Backend().LaunchResult = result;
        StartLauncher(menu);
        ClickInstall(menu);
        EXPECT_EQ(menu.Backend().Boxes().empty(), succeeds) << result;
        // A success disables the panel because the settings give no RunDelay and the default of
        // 3000 starts a pause.
        EXPECT_EQ(menu.Form().PanelBackground->Enabled(), !succeeds) << result;
    }
}

TEST(Launch, NoPauseForARunDelayOfZeroOrLess)
{
    // The last value is the smallest 32-bit integer. Turned into an unsigned interval it would
    // become a pause of about 24 days, so the sign has to be checked before the timer is set.
    for (const char* delay : {"RunDelay=0\n", "RunDelay=-1\n", "RunDelay=-2147483648\n"}) {
        MenuSession menu;
        StartLauncher(menu, delay);
        ClickInstall(menu);
        EXPECT_TRUE(menu.Form().PanelBackground->Enabled()) << delay;
        EXPECT_FALSE(menu.Form().TimerRunPause->Enabled()) << delay;
        EXPECT_EQ(menu.Backend().RunningTimers(), 0u) << delay;
        // The second click follows at once and must launch, which a pause of even one millisecond
        // would prevent.
        ClickInstall(menu);
        EXPECT_EQ(menu.Backend().Launches().size(), 2u) << delay;
    }
}

}  // namespace
