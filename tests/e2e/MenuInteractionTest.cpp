// The menu driven as a person drives it: pointing, paging, launching and leaving, on a
// real X server with the real program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/MenuWindow.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/StartupMessages.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Cyan captions (colours are BBGGRR), white when pointed at.
constexpr const char* kLayout = "[ZVK-Layout]\r\nTextColor=FFFF00\r\nTextHigh=FFFFFF\r\n";

class MenuInteraction : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ok()) << "Xvfb did not start"; }

    // Starts the menu on the medium and waits for its window.
    void Start(const std::string& settings, const EnvironmentChanges& environment = {})
    {
        medium_.Write("autorun.inf", settings);
        program_ = session_.Launch({DISCMENU_BINARY}, medium_.Path(), environment);
        ASSERT_TRUE(program_->Started());
        auto window = session_.WaitForWindow(IsMenuWindow);
        ASSERT_TRUE(window) << program_->StandardError();
        window_ = *window;
    }

    // How many pixels of a box of the window (window coordinates) have this colour.
    int Count(std::uint32_t rgb, int x, int y, int width, int height) const
    {
        const Screenshot shot = session_.Capture(window_);
        return shot.Count(rgb, window_.x + x, window_.y + y, width, height);
    }

    // Waits until the box of the window holds at least `least` pixels of the colour.
    bool WaitForColour(std::uint32_t rgb, int x, int y, int width, int height, int least = 1)
    {
        return WaitUntil([&] { return Count(rgb, x, y, width, height) >= least; }, kPatience);
    }

    XvfbSession session_;
    TemporaryFolder medium_;
    std::unique_ptr<ChildProcess> program_;
    WindowInfo window_;
};

TEST_F(MenuInteraction, PointingHighlightsAndNextTurnsThePage)
{
    Start(std::string("[ZVK-Product]\r\nTitle=Pages\r\n") + kLayout +
          "[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\nItem[3][0].Caption=More\r\nItem[3][0].Command=next\r\n"
          "Item[0][1].Caption=Second\r\nItem[4][1].Caption=Quit\r\nItem[4][1].Command=exit\r\n");
    // Slot 0's caption lies at (172, 249): cyan, then white under the pointer.
    ASSERT_TRUE(WaitForColour(0x00FFFF, 172, 249, 60, 19, 20));
    EXPECT_EQ(Count(0xFFFFFF, 172, 249, 60, 19), 0);
    ASSERT_TRUE(session_.HoverAt(window_, 120, 250));
    EXPECT_TRUE(WaitForColour(0xFFFFFF, 172, 249, 60, 19, 20));
    ASSERT_TRUE(session_.HoverAt(window_, 20, 20));
    EXPECT_TRUE(WaitUntil([&] { return Count(0xFFFFFF, 172, 249, 60, 19) == 0; }, kPatience));

    // "More" on slot 3's button at (467, 279) shows page 1, whose slot 4 is "Quit".
    EXPECT_EQ(Count(0x00FFFF, 480, 335, 49, 19), 0);
    ASSERT_TRUE(session_.ClickAt(window_, 500, 300));
    EXPECT_TRUE(WaitForColour(0x00FFFF, 480, 335, 49, 19, 10));
    ASSERT_TRUE(session_.ClickAt(window_, 500, 345));
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}

TEST_F(MenuInteraction, AMovedButtonIsClickedWhereItWasMoved)
{
    Start(std::string("[ZVK-Layout]\r\nGroupOneTop=20\r\nGroupOneLeft=30\r\n") +
          "[ZVK-Menu]\r\nItem[0][0].Caption=Leave\r\nItem[0][0].Command=exit\r\n");
    // The design position takes no click any more; the new one ends the menu.
    ASSERT_TRUE(session_.ClickAt(window_, 120, 260));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program_->Running());
    ASSERT_TRUE(session_.ClickAt(window_, 30 + 38, 20 + 22));
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}

TEST_F(MenuInteraction, AScriptStartsOnceAndTheMenuRestsMeanwhile)
{
    const fs::path marker = medium_.Path().parent_path() / (medium_.Path().filename().string() + "-started");
    // The medium gives no execute bit: the script runs through its interpreter.
    medium_.Write("setup/INSTALL.SH", "#!/bin/sh\necho started >> '" + marker.string() + "'\n");
    chmod((medium_.Path() / "setup/INSTALL.SH").c_str(), 0444);
    Start(std::string("[ZVK-Layout]\r\nRunDelay=4000\r\n") +
          "[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\nItem[0][0].Command=setup\\install.sh\r\n");
    const auto pointers = LearnMenuPointers(session_, window_, 120, 250);
    ASSERT_TRUE(pointers);
    ASSERT_TRUE(session_.ClickAt(window_, 120, 250));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(marker); }, kPatience));
    // The busy pointer stands for the pause.
    const auto busy = [&] { return pointers->Busy(session_); };
    EXPECT_TRUE(WaitUntil(busy));
    // A second click within the pause starts nothing.
    ASSERT_TRUE(session_.ClickAt(window_, 121, 251));
    std::this_thread::sleep_for(1s);
    std::ifstream lines(marker);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        ++count;
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(busy());
    // After the pause the item's own pointer is back.
    EXPECT_TRUE(WaitUntil([&] { return session_.PointerPicture() == pointers->hand; }));
    fs::remove(marker);
}

TEST_F(MenuInteraction, AMissingProgramShowsTheWarning)
{
    Start("[ZVK-Product]\r\nTitle=Broken Disc\r\n[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\n"
          "Item[0][0].Command=setup\\missing.exe\r\n");
    ASSERT_TRUE(session_.ClickAt(window_, 120, 250));
    const auto dialog = session_.WaitForWindow([](const WindowInfo& window) { return window.className != "discmenu" || window.dialog; });
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Broken Disc");
    ASSERT_TRUE(session_.PressKey(*dialog, "Return"));
    EXPECT_TRUE(WaitUntil([&] {
        for (const auto& window : session_.TopLevelWindows())
            if (window.mapped && window.dialog)
                return false;
        return true;
    }, kPatience));
    EXPECT_TRUE(program_->Running());
    session_.RequestClose(window_.id);
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}

TEST_F(MenuInteraction, TheKeyboardAloneTurnsThePageAndCloses)
{
    Start(std::string("[ZVK-Product]\r\nTitle=Keys\r\n") + kLayout +
          "[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\nItem[3][0].Caption=More\r\nItem[3][0].Command=next\r\n"
          "Item[0][1].Caption=Second\r\nItem[4][1].Caption=Quit\r\nItem[4][1].Command=exit\r\n");
    ASSERT_TRUE(WaitForColour(0x00FFFF, 172, 249, 60, 19, 20));
    // Tab lights slot 0 as the pointer does; a second Tab moves on to "More" on slot 3.
    ASSERT_TRUE(session_.PressKey(window_, "Tab"));
    ASSERT_TRUE(WaitForColour(0xFFFFFF, 172, 249, 60, 19, 20));
    ASSERT_TRUE(session_.PressKey(window_, "Tab"));
    ASSERT_TRUE(WaitForColour(0xFFFFFF, 480, 287, 49, 19, 10));
    EXPECT_EQ(Count(0xFFFFFF, 172, 249, 60, 19), 0);
    // Keypad Enter runs it: page 1, with the highlight on its first item, "Second".
    ASSERT_TRUE(session_.PressKey(window_, "KP_Enter"));
    EXPECT_TRUE(WaitForColour(0x00FFFF, 480, 335, 49, 19, 10));
    EXPECT_TRUE(WaitForColour(0xFFFFFF, 172, 249, 60, 19, 20));
    ASSERT_TRUE(session_.PressKey(window_, "Escape"));
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}

// Without settings there is no item at all, so no "exit" either: without a window manager
// nothing but Escape closes such a menu.
TEST_F(MenuInteraction, EscapeClosesAMenuThatHasNoSettings)
{
    program_ = session_.Launch({DISCMENU_BINARY}, medium_.Path());
    ASSERT_TRUE(program_->Started());
    const auto window = session_.WaitForWindow(IsMenuWindow);
    ASSERT_TRUE(window) << program_->StandardError();
    ASSERT_TRUE(session_.PressKey(*window, "Escape"));
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}


// The window fills the height of a 640 x 400 screen: below the bottom item's pointer there
// is no room, so its tooltip goes above the pointer, clear of the pointer's picture.
TEST_F(MenuInteraction, TheUsersLanguageChoosesItsSections)
{
    const std::string settings = std::string("[ZVK-Product]\r\nTitle=Sample\r\n") + kLayout +
                                 "[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\n"
                                 "[ZVK-Product.de]\r\nTitle=Beispiel\r\n"
                                 "[zvk-menu.DE]\r\nItem[0][0].Caption=Installieren und einrichten\r\n";
    Start(settings, {{"LANGUAGE", "fr:de"}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt},
                     {"LANG", "de_AT.UTF-8"}});
    EXPECT_EQ(window_.title, "Beispiel");
    // Slot 0's caption starts at (172, 249); "Install" ends within 60 pixels, the German
    // caption runs on beyond them.
    ASSERT_TRUE(WaitForColour(0x00FFFF, 172, 249, 60, 19, 20));
    EXPECT_GT(Count(0x00FFFF, 240, 249, 120, 19), 50);
    session_.RequestClose(window_.id);
    ASSERT_TRUE(program_->WaitForExit(kPatience));

    // In the C locale the base sections are read, whatever LANGUAGE asks for.
    Start(settings, {{"LANGUAGE", "de"}, {"LC_ALL", "C"}, {"LANG", "de_AT.UTF-8"}});
    EXPECT_EQ(window_.title, "Sample");
    ASSERT_TRUE(WaitForColour(0x00FFFF, 172, 249, 60, 19, 20));
    EXPECT_EQ(Count(0x00FFFF, 240, 249, 120, 19), 0);
}

TEST(MenuTooltip, NearTheScreensBottomEdgeTheTooltipGoesAboveThePointer)
{
    XvfbSession session(640, 400);
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Menu]\r\nItem[4][0].Caption=Exit\r\nItem[4][0].Command=exit\r\n"
                                "Item[4][0].Hint=Close this menu\r\n");
    const auto program = session.Launch({DISCMENU_BINARY}, medium.Path());
    const auto window = session.WaitForWindow(IsMenuWindow);
    ASSERT_TRUE(window) << program->StandardError();
    const int pointerX = window->x + 467 + 20;
    const int pointerY = window->y + 327 + 38;
    ASSERT_TRUE(session.MovePointer(pointerX, pointerY));
    const auto tooltip = session.WaitForWindow([](const WindowInfo& found) { return found.overrideRedirect; });
    ASSERT_TRUE(tooltip) << "no tooltip came";
    EXPECT_LE(tooltip->y + tooltip->height, pointerY);
    EXPECT_GE(tooltip->y, 0);
    EXPECT_LE(tooltip->x + tooltip->width, 640);
}


TEST(MenuStartup, TheLaunchersNotificationEndsWithTheFirstFrameAndIsNotPassedOn)
{
    XvfbSession session;
    ASSERT_TRUE(session.Ok()) << "Xvfb did not start";
    StartupMessages messages(session.Connection());
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Menu]\r\nItem[0][0].Caption=Env\r\nItem[0][0].Command=env.sh\r\n");
    medium.Write("env.sh", "env > seen-environment\n");
    const std::string id = "discmenu-test-42_TIME0";
    const auto program = session.Launch({DISCMENU_BINARY}, medium.Path(), {{"DESKTOP_STARTUP_ID", id}});
    const auto window = session.WaitForWindow(IsMenuWindow);
    ASSERT_TRUE(window) << program->StandardError();

    // The value is quoted, as the protocol allows for any value. With no window manager in
    // between, the server maps the window as the menu asks: the message must come after
    // that, and after the first frame, which is on the screen when the message is read.
    const std::string removal = "remove: ID=\"" + id + "\"";
    std::optional<std::vector<Window>> mapped;
    ASSERT_TRUE(WaitUntil([&] { return (mapped = messages.MappedBefore(removal)).has_value(); }))
        << "no \"" << removal << "\" message";
    const Screenshot shot = session.Capture(*window);
    EXPECT_NE(std::find(mapped->begin(), mapped->end(), window->id), mapped->end())
        << "the notification ended before the window was on the screen";
    // The backdrop of a medium without pictures is the panel's grey.
    EXPECT_GT(shot.Count(0xC0C0C0, window->x, window->y, window->width, window->height), 600 * 400 / 2)
        << "the notification ended before the first frame";

    // What the menu starts belongs to no notification of the launcher's.
    ASSERT_TRUE(session.ClickAt(*window, 99 + 20, 241 + 20));
    const fs::path seen = medium.Path() / "seen-environment";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(seen) && fs::file_size(seen) > 0; }));
    std::ifstream file(seen);
    const std::string environment((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(environment.find("DESKTOP_STARTUP_ID"), std::string::npos);
}

}  // namespace
