// The menu's boxes under real window managers: children of the menu window and modal,
// showing the icon of their kind, back in front with the focus after a click on the menu,
// and closed from the keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/files/TemporaryFolder.h"
#include "tests/e2e/XvfbSession.h"

namespace {

struct WindowManager {
    const char* name;
    std::vector<std::string> argv;
};

struct BoxCase {
    WindowManager manager;
    const char* key;  // what closes the box
};

void PrintTo(const BoxCase& item, std::ostream* out)
{
    *out << item.manager.name << " " << item.key;
}

const WindowManager kOpenbox{"openbox", {"openbox", "--sm-disable"}};
// xfwm4 and mutter read their settings over a session bus, each given one of its own.
const WindowManager kXfwm4{"xfwm4", {"dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"}};
const WindowManager kMutter{"mutter", {"dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"}};

// The colours of the desktop's signs: the warning's orange and yellow, the stop sign's red.
bool IsWarningColour(unsigned red, unsigned green, unsigned blue)
{
    return red > 200 && green > 100 && green < 230 && blue < 100;
}

bool IsStopColour(unsigned red, unsigned green, unsigned blue)
{
    return red > 150 && green < 80 && blue < 80;
}

class MessageBoxTest : public testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override
    {
        const WindowManager& manager = GetParam().manager;
        for (const std::string& program : manager.argv) {
            if (program == manager.name && !ProgramOnPath(program))
                GTEST_SKIP() << program << " is not installed";
        }
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        windowManager_ = session_.Launch(manager.argv);
        ASSERT_TRUE(WaitUntil([&] { return session_.WindowManagerRunning(); }))
            << manager.name << " did not start: " << windowManager_->StandardError();
    }

    // The managed window of the menu's program that matches, once mapped.
    std::optional<WindowInfo> Managed(bool dialog) const
    {
        for (const Window window : session_.ManagedWindows()) {
            const std::optional<WindowInfo> info = session_.Describe(window);
            if (info && info->mapped && info->className == "discmenu" && info->dialog == dialog)
                return info;
        }
        return std::nullopt;
    }

    // How many pixels of the sign's colour the box's left part shows, where the text is not.
    int SignPixels(const WindowInfo& box, bool (*colour)(unsigned, unsigned, unsigned)) const
    {
        const Screenshot shot = session_.Capture(box);
        int count = 0;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + std::min(box.width, 120); ++x) {
                const std::uint32_t pixel = shot.At(x, y);
                count += colour(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF) ? 1 : 0;
            }
        }
        return count;
    }

    XvfbSession session_;
    std::unique_ptr<ChildProcess> windowManager_;
};

TEST_P(MessageBoxTest, TheLaunchBoxBelongsToTheMenuComesBackOnAClickAndClosesFromTheKeyboard)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Product]\r\nTitle=Boxes\r\n[ZVK-Menu]\r\n"
                                "Item[0][0].Caption=Install\r\nItem[0][0].Command=setup\\missing.sh\r\n");
    const auto program = session_.Launch({DISCMENU_BINARY}, medium.Path());
    std::optional<WindowInfo> menu;
    ASSERT_TRUE(WaitUntil([&] { return (menu = Managed(false)).has_value(); })) << program->StandardError();

    ASSERT_TRUE(session_.ClickAt(*menu, 99 + 20, 241 + 20));
    std::optional<WindowInfo> box;
    ASSERT_TRUE(WaitUntil([&] { return (box = Managed(true)).has_value(); })) << "no box came";
    EXPECT_EQ(box->title, "Boxes");
    EXPECT_EQ(session_.TransientFor(box->id), menu->id);
    EXPECT_TRUE(session_.HasState(box->id, "_NET_WM_STATE_MODAL"));
    EXPECT_TRUE(WaitUntil([&] { return SignPixels(*box, IsWarningColour) > 100; })) << "the box shows no warning sign";

    // A click on the menu beside the box gives the box back the front and the focus.
    ASSERT_TRUE(session_.ClickAt(*menu, 10, 10));
    EXPECT_TRUE(WaitUntil([&] {
        return session_.ActiveWindow() == box->id && session_.StackPosition(box->id) > session_.StackPosition(menu->id);
    })) << "the box lost the front or the focus to the menu";

    ASSERT_TRUE(session_.PressKey(GetParam().key));
    EXPECT_TRUE(WaitUntil([&] { return !Managed(true); })) << GetParam().key << " did not close the box";
    EXPECT_TRUE(program->Running());
}

// A bad integer in the settings: the error box, with the stop sign, before the menu is on
// the screen; the menu comes once it is closed.
TEST_P(MessageBoxTest, TheErrorBoxShowsTheStopSignAndClosesFromTheKeyboard)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Product]\r\nTitle=Boxes\r\n[ZVK-Layout]\r\nGroupOneTop=12px\r\n");
    const auto program = session_.Launch({DISCMENU_BINARY}, medium.Path());
    std::optional<WindowInfo> box;
    ASSERT_TRUE(WaitUntil([&] { return (box = Managed(true)).has_value(); })) << program->StandardError();
    EXPECT_FALSE(Managed(false));
    EXPECT_TRUE(WaitUntil([&] { return SignPixels(*box, IsStopColour) > 100; })) << "the box shows no stop sign";
    // The key goes wherever the window manager has put the focus, which on a loaded machine
    // may come a little after the box is drawn.
    ASSERT_TRUE(WaitUntil([&] { return session_.ActiveWindow() == box->id; })) << "the box did not get the focus";
    ASSERT_TRUE(session_.PressKey(GetParam().key));
    EXPECT_TRUE(WaitUntil([&] { return !Managed(true) && Managed(false); })) << GetParam().key << " did not close the box";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, MessageBoxTest,
                         testing::Values(BoxCase{kOpenbox, "Return"}, BoxCase{kOpenbox, "Escape"},
                                         BoxCase{kXfwm4, "Return"}, BoxCase{kXfwm4, "Escape"},
                                         BoxCase{kMutter, "Return"}, BoxCase{kMutter, "Escape"}),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.manager.name) + info.param.key;
                         });

}  // namespace
