/*
 * Checks the state of the window once Start has finished, and what remains when the menu ends.
 * Start sets defaults, reads the settings and then applies them to timer, labels and slots before
 * the window is shown. If reading fails, an error box appears first and the window then opens in
 * its design state, since the applying steps are skipped. The remaining tests cover centring, the
 * wording of the error box, and closing.
 */
#include <gtest/gtest.h>

#include "tests/support/MenuSession.h"

namespace {

TEST(ShowSequence, WithoutSettingsFileRunsOnDefaults)
{
    MenuSession menu;
    menu.Start();
    auto& form = menu.Form();
    EXPECT_TRUE(menu.Backend().Boxes().empty());
    EXPECT_TRUE(menu.Backend().WindowShown());
    EXPECT_EQ(menu.Backend().Title(), "");
    // The design caption has been replaced by an empty one, which shows that the settings were
    // applied even though no file exists.
    EXPECT_EQ(form.LabelCopyright->Caption(), "");
    EXPECT_EQ(form.TimerRunPause->Interval(), 3000u);
    EXPECT_FALSE(form.TimerRunPause->Enabled());
    // All slots are hidden because no entry has a caption.
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_FALSE(form.ItemLabels[slot]->Visible()) << slot;
        EXPECT_FALSE(form.ItemImages[slot]->Visible()) << slot;
    }
    EXPECT_TRUE(menu.Backend().HasIcon());
}

TEST(ShowSequence, ConstructionSetsTheDefaults)
{
    // No settings file is written, so the fields still hold what they were given before reading.
    MenuSession menu;
    menu.Start();
    auto& form = menu.Form();
    for (auto field : {form.Settings.GroupOneTop, form.Settings.GroupOneLeft, form.Settings.GroupTwoTop, form.Settings.GroupTwoLeft, form.Settings.CRTop, form.Settings.CRLeft})
        EXPECT_EQ(field, -1);
    EXPECT_EQ(form.Settings.RunDelay, 3000);
    EXPECT_EQ(form.PageIndex, 0);
    EXPECT_FALSE(form.Settings.ThruButton);
    // VCL colours hold blue in the highest of the three bytes and red in the lowest, so 0x00FFFF00
    // is aqua.
    EXPECT_EQ(form.Settings.TextColor, 0x00FFFF00u);
    EXPECT_EQ(form.Settings.TextHigh, 0x00FFFFFFu);
    EXPECT_EQ(form.Settings.CRColor, 0x00FFFF00u);
    EXPECT_EQ(form.Settings.ButtonUpFile, "");
    EXPECT_EQ(form.Settings.BackdropFile, "");
    for (auto& slot : form.Settings.MenuEntries)
        for (auto& entry : slot)
            EXPECT_TRUE(entry.Caption.empty() && entry.Command.empty() && entry.Hint.empty());
}

TEST(ShowSequence, BadIntegerShowsErrorBoxBeforeWindowThenDesignState)
{
    MenuSession menu;
    menu.WriteSettings(
        "[ZVK-Product]\nTitle=Sample Disc\nCopyrightYears=2001 Sample Corp\n"
        "[ZVK-Layout]\nTextColor=0000FF\nTextHigh=00FF00\nGroupOneTop=12px\nRunDelay=5000\n"
        "[ZVK-Menu]\nItem[0][0].Caption=Install\n");
    menu.Start();
    auto& form = menu.Form();
    const auto& boxes = menu.Backend().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "'12px' is not a valid integer value.");
    EXPECT_EQ(boxes[0].caption, "Sample Disc");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    // The box comes up before the window is visible, so it cannot rely on the window being there.
    EXPECT_FALSE(boxes[0].windowShown);
    EXPECT_TRUE(menu.Backend().WindowShown());
    // 212 is (1024 - 600) / 2: the window is centred even after a failed reading.
    EXPECT_EQ(menu.Backend().WindowLeft(), 212);

    // What was read before the failing key stays; the rest keeps its defaults.
    EXPECT_EQ(form.Settings.TextColor, 0x000000FFu);
    EXPECT_EQ(form.Settings.RunDelay, 3000);
    EXPECT_EQ(form.Settings.MenuEntries[0][0].Caption, "");
    // Steps 2 to 10 never ran: the window shows its design state.
    EXPECT_EQ(form.TimerRunPause->Interval(), 3000u);
    EXPECT_EQ(form.LabelCopyright->Caption(), "Copyright \u00A9 1999-2001. All rights reserved.");
    EXPECT_EQ(form.LabelCopyright->Font().Color(), clAqua);
    // The two carrier labels also keep design colours, although the file sets red and green.
    EXPECT_EQ(form.LabelTextColor->Font().Color(), clAqua);
    EXPECT_EQ(form.LabelHLColor->Font().Color(), clWhite);
    EXPECT_EQ(form.ImageActionOne->Left(), 99);
    EXPECT_EQ(form.ImageActionOne->Top(), 241);
    const char* design[] = {"Action One", "Action Two", "Action Three", "4", "5"};
    // In the design state all five slots are visible with placeholder captions, the opposite of a
    // good start without entries, where all are hidden.
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(form.ItemLabels[slot]->Caption(), design[slot]);
        EXPECT_TRUE(form.ItemLabels[slot]->Visible());
        EXPECT_TRUE(form.ItemImages[slot]->Visible());
        EXPECT_EQ(form.ItemLabels[slot]->Hint(), "");
    }
}

TEST(ShowSequence, RunDelaySetsTheTimerInterval)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Layout]\nRunDelay=5000\n");
    menu.Start();
    EXPECT_EQ(menu.Form().TimerRunPause->Interval(), 5000u);
    // The interval is set at start, but the timer stays off until a launch succeeds.
    EXPECT_FALSE(menu.Form().TimerRunPause->Enabled());
}

// Three different colours make sure that each label gets its own setting and not a neighbour's.
TEST(ShowSequence, SettingsColoursReachCopyrightAndCarriers)
{
    MenuSession menu;
    menu.WriteSettings(
        "[ZVK-Product]\nCopyrightYears=1999-2001 Sample Corp\n"
        "[ZVK-Layout]\nTextColor=FF0000\nCRColor=C0C0C0\nTextHigh=00FF00\n");
    menu.Start();
    auto& form = menu.Form();
    EXPECT_EQ(form.LabelCopyright->Caption(), "Copyright \u00A9 1999-2001 Sample Corp. All rights reserved.");
    EXPECT_EQ(form.LabelCopyright->Font().Color(), 0x00C0C0C0u);
    EXPECT_EQ(form.LabelTextColor->Font().Color(), 0x00FF0000u);
    EXPECT_EQ(form.LabelHLColor->Font().Color(), 0x0000FF00u);
}

// A display area with the window position expected on it.
struct CentringCase {
    MonitorGeometry monitor;
    int left;
    int top;
};

TEST(ShowSequence, WindowIsCentredOnThePrimaryDisplay)
{
    // The offset is half the spare space, rounded down and not below 0, plus the display's origin.
    // A width of 603 gives (603 - 600) / 2 = 1 and 601 gives 0. A width of 500 would give -50 and
    // is raised to 0, which keeps the left edge in view. The last case adds the origin 1920 to
    // 212.
    const CentringCase cases[] = {
        {{0, 0, 1024, 768}, 212, 184},
        {{0, 0, 800, 600}, 100, 100},
        {{0, 0, 599, 399}, 0, 0},
        {{0, 0, 500, 300}, 0, 0},
        {{0, 0, 601, 401}, 0, 0},
        {{0, 0, 603, 403}, 1, 1},
        {{1920, 0, 1024, 768}, 1920 + 212, 184},
    };
    for (const auto& example : cases) {
        MenuSession menu;
        menu.SetDisplay(example.monitor);
        menu.Start();
        EXPECT_EQ(menu.Backend().WindowLeft(), example.left) << example.monitor.width;
        EXPECT_EQ(menu.Backend().WindowTop(), example.top) << example.monitor.height;
        EXPECT_EQ(menu.Form().Width(), 600);
        EXPECT_EQ(menu.Form().Height(), 400);
    }
}

// The cases fit one rule: a full stop is added when the last character comes after '.' in the
// character set. Digits, letters and '?' do, while '!', ')' and '-' come before it, and an empty
// message stays empty. The accented letter ends in a byte above 127 in UTF-8, which must not be
// compared as a negative number.
TEST(ShowSequence, ErrorBoxAppendsFullStopByLastCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Failed", "Failed."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(see above)", "(see above)"},
        {"Why?", "Why?."},
        {"value 7", "value 7."},
        {"a-", "a-"},
        {"", ""},
        {"caf\u00E9", "caf\u00E9."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

TEST(ShowSequence, ExitClosesTheWindowAndEndsTheLoop)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[4][0].Caption=Exit\nItem[4][0].Command=exit\n");
    menu.Start();
    EXPECT_FALSE(menu.App().Terminated());
    const TRect box = menu.Form().ImageActionFive->WindowRect();
    // Five pixels inside the corner is on the button and left of its caption, so the image itself
    // takes the click.
    menu.Backend().Click(box.left + 5, box.top + 5);
    EXPECT_TRUE(menu.App().Terminated());
    EXPECT_TRUE(menu.Backend().QuitRequested());
}

TEST(ShowSequence, ShutdownLeavesNoTimerBehind)
{
    MenuSession menu;
    // The delay of 60000 keeps the pause running when the session ends, and the hint gives the
    // mouse move something to react to.
    menu.WriteSettings("[ZVK-Layout]\nRunDelay=60000\n[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Hint=Install\n"
                       "Item[0][0].Command=setup.exe\n");
    menu.Start();
    const auto [x, y] = CentreOf(menu.Form().ImageActionOne);
    menu.Backend().Click(x, y);  // the run pause starts
    menu.Backend().MoveMouse(x + 1, y);
    EXPECT_GT(menu.Backend().RunningTimers(), 0u);
    menu.End();
    EXPECT_EQ(menu.Backend().RunningTimers(), 0u);
    // Goes well past the 60000 of the pause, so a timer that outlived the menu would fire here.
    menu.Backend().Advance(100000);
}

}  // namespace
