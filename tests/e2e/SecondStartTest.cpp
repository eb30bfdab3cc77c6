// A second start on a medium whose menu is open, under a window manager: the open menu
// comes to the front and the second start ends at once; another medium opens its own menu.
#include <gtest/gtest.h>

#include "tests/e2e/StartupMessages.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

constexpr const char* kSettings = "[ZVK-Product]\r\nTitle=Second start\r\n";

class SecondStart : public testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramOnPath("openbox"))
            GTEST_SKIP() << "openbox is not installed";
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        windowManager_ = session_.Launch({"openbox", "--sm-disable"});
        ASSERT_TRUE(WaitUntil([&] { return session_.WindowManagerRunning(); })) << windowManager_->StandardError();
    }

    // The managed, mapped windows of this title.
    std::vector<WindowInfo> Titled(const std::string& title) const
    {
        std::vector<WindowInfo> found;
        for (const Window window : session_.ManagedWindows()) {
            const std::optional<WindowInfo> info = session_.Describe(window);
            if (info && info->mapped && info->title == title)
                found.push_back(*info);
        }
        return found;
    }

    XvfbSession session_;
    std::unique_ptr<ChildProcess> windowManager_;
};

TEST_F(SecondStart, BringsTheOpenMenuOfTheSameMediumToTheFrontInsteadOfOpeningAnother)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", kSettings);
    const auto first = session_.Launch({DISCMENU_BINARY}, medium.Path());
    std::vector<WindowInfo> menus;
    ASSERT_TRUE(WaitUntil([&] { return (menus = Titled("Second start")).size() == 1; })) << first->StandardError();
    const Window menu = menus.front().id;

    // Another program's window comes over the menu and takes the focus.
    const auto other = session_.Launch({DEMO_BINARY, "--title", "Other window"});
    std::vector<WindowInfo> others;
    ASSERT_TRUE(WaitUntil([&] {
        others = Titled("Other window");
        return others.size() == 1 && session_.ActiveWindow() == others.front().id;
    })) << other->StandardError();

    StartupMessages messages(session_.Connection());
    const auto second = session_.Launch({DISCMENU_BINARY}, medium.Path(), {{"DESKTOP_STARTUP_ID", "second_TIME0"}});
    EXPECT_EQ(second->WaitForExit(kPatience), 0) << second->StandardError();
    EXPECT_EQ(second->StandardError(), "");
    EXPECT_TRUE(WaitUntil([&] {
        return session_.ActiveWindow() == menu && session_.StackPosition(menu) > session_.StackPosition(others.front().id);
    })) << "the open menu did not come to the front";
    EXPECT_EQ(Titled("Second start").size(), 1u);
    // The second launch's busy indicator ends too.
    EXPECT_TRUE(WaitUntil([&] { return messages.Seen("remove: ID=\"second_TIME0\""); }));
    EXPECT_TRUE(first->Running());
}

// The error box of a bad settings file holds the menu back; a second start meanwhile does
// not bring the menu up early, uncentred, beside its box.
TEST_F(SecondStart, DuringTheErrorBoxBeforeTheMenuBringsTheBoxForward)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", std::string(kSettings) + "[ZVK-Layout]\r\nGroupOneTop=12px\r\n");
    const auto first = session_.Launch({DISCMENU_BINARY}, medium.Path());
    const auto box = [&] {
        for (const WindowInfo& window : Titled("Second start")) {
            if (window.dialog)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(WaitUntil(box)) << first->StandardError();
    const auto second = session_.Launch({DISCMENU_BINARY}, medium.Path());
    EXPECT_EQ(second->WaitForExit(kPatience), 0) << second->StandardError();
    EXPECT_EQ(Titled("Second start").size(), 1u) << "the menu came before its box was closed";

    ASSERT_TRUE(session_.PressKey("Return"));
    std::vector<WindowInfo> menus;
    ASSERT_TRUE(WaitUntil([&] {
        menus = Titled("Second start");
        return menus.size() == 1 && !menus.front().dialog;
    }));
    EXPECT_EQ(menus.front().x, 212);
    EXPECT_EQ(menus.front().y, 184);
}

TEST_F(SecondStart, AnotherMediumOpensAMenuOfItsOwn)
{
    TemporaryFolder firstMedium;
    TemporaryFolder secondMedium;
    firstMedium.Write("autorun.inf", kSettings);
    secondMedium.Write("autorun.inf", kSettings);
    const auto first = session_.Launch({DISCMENU_BINARY}, firstMedium.Path());
    ASSERT_TRUE(WaitUntil([&] { return Titled("Second start").size() == 1; })) << first->StandardError();
    const auto second = session_.Launch({DISCMENU_BINARY}, secondMedium.Path());
    EXPECT_TRUE(WaitUntil([&] { return Titled("Second start").size() == 2; })) << second->StandardError();
    EXPECT_TRUE(second->Running());
}

}  // namespace
