// The menu in a Wayland session, on a headless compositor: natively where the session has
// no X display, as an X client where XWayland offers one.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/files/TemporaryFolder.h"
#include "tests/e2e/SwaySession.h"
#include "tests/e2e/WaitUntil.h"

namespace {

constexpr std::uint32_t kTooltipBackground = 0xFFFFE1;

// Two items with hints and no artwork: the boxes still take the pointer.
void WriteMenu(const TemporaryFolder& medium)
{
    medium.Write("autorun.inf",
                 "[ZVK-Product]\r\nTitle=Wayland menu\r\n[ZVK-Menu]\r\n"
                 "Item[0][0].Caption=Install\r\nItem[0][0].Command=setup\\missing.sh\r\n"
                 "Item[0][0].Hint=Install the sample|Runs the installer\r\n"
                 "Item[4][0].Caption=Exit\r\nItem[4][0].Command=exit\r\nItem[4][0].Hint=Close this menu\r\n");
}

struct RunningMenu {
    TemporaryFolder medium;
    std::unique_ptr<ChildProcess> program;
    ViewInfo window;
};

// Starts the menu and waits for its window; false (with the reason recorded) when it
// never came.
bool StartMenu(const SwaySession& session, RunningMenu& menu)
{
    WriteMenu(menu.medium);
    menu.program = session.Launch({DISCMENU_BINARY}, menu.medium.Path());
    std::vector<ViewInfo> views;
    const bool shown = WaitUntil([&] {
        views = session.ViewsOf(menu.program->Pid());
        return !views.empty();
    });
    EXPECT_TRUE(shown) << menu.program->StandardError();
    if (shown)
        menu.window = views.front();
    return shown;
}

#define SKIP_UNLESS_UP(session)                      \
    if (!(session).Unavailable().empty())            \
    GTEST_SKIP() << (session).Unavailable()

TEST(WaylandSession, WithoutAnXDisplayTheMenuRunsNativelyAndItsTooltipsArePopups)
{
    struct Case {
        const char* name;
        int outputWidth;
        int outputHeight;
        int slotLeft;   // the item's button in the window
        int slotTop;
        int pointerX;   // in the button
        int pointerY;
        bool above;     // no room below the pointer on this output
    };
    const Case cases[] = {
        {"room below", 1024, 768, 99, 241, 20, 20, false},
        // The window fills the output's height: the bottom item's tooltip goes above.
        {"bottom edge", 640, 400, 467, 327, 20, 38, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        SwaySession session(SwaySession::XDisplay::None, item.outputWidth, item.outputHeight);
        SKIP_UNLESS_UP(session);
        RunningMenu menu;
        if (!StartMenu(session, menu))
            return;
        EXPECT_EQ(menu.window.shell, "xdg_shell");
        EXPECT_EQ(menu.window.width, 600);
        EXPECT_EQ(menu.window.height, 400);

        const int x = menu.window.x + item.slotLeft + item.pointerX;
        const int y = menu.window.y + item.slotTop + item.pointerY;
        const auto pointer = session.PointAt(x, y);
        ASSERT_EQ(pointer->StandardOutput(), "ready\n") << pointer->StandardError();
        // The tooltip: pale yellow, wholly clear of the pointer's picture (20 pixels below
        // its hot spot), on the side where it fits.
        int below = 0;
        int above = 0;
        EXPECT_TRUE(WaitUntil([&] {
            const std::optional<Screenshot> picture = session.Capture();
            if (!picture)
                return false;
            below = picture->Count(kTooltipBackground, x - 10, y + 20, 200, 40);
            above = picture->Count(kTooltipBackground, x - 10, y - 40, 200, 40);
            return below + above > 300;
        })) << "no tooltip came";
        EXPECT_EQ(item.above ? below : above, 0);
        const std::optional<Screenshot> picture = session.Capture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Count(kTooltipBackground, x - 2, y, 14, 20), 0) << "the tooltip covers the pointer";

        // Still one window, and it keeps the focus: the tooltip is no window of its own.
        const std::vector<ViewInfo> views = session.ViewsOf(menu.program->Pid());
        ASSERT_EQ(views.size(), 1u);
        EXPECT_TRUE(views.front().focused);
    }
}

TEST(WaylandSession, WithXWaylandTheMenuIsAnXClientCentredOnTheScreen)
{
    SwaySession session(SwaySession::XDisplay::XWayland);
    SKIP_UNLESS_UP(session);
    RunningMenu menu;
    if (!StartMenu(session, menu))
        return;
    EXPECT_EQ(menu.window.shell, "xwayland");
    EXPECT_EQ(menu.window.x, 212);
    EXPECT_EQ(menu.window.y, 184);
    EXPECT_EQ(menu.window.width, 600);
    EXPECT_EQ(menu.window.height, 400);
}

// The launcher's token goes with the request that activates the window, which ends its
// start-up notification: only once the window is on the screen, its first frame committed.
// The menu's own protocol log (WAYLAND_DEBUG) tells the order of its requests.
TEST(WaylandSession, TheLaunchersTokenActivatesTheWindowAfterItsFirstFrame)
{
    SwaySession session(SwaySession::XDisplay::None);
    SKIP_UNLESS_UP(session);
    TemporaryFolder medium;
    WriteMenu(medium);
    const auto program = session.Launch({DISCMENU_BINARY}, medium.Path(),
                                        {{"XDG_ACTIVATION_TOKEN", "launcher-token-42"}, {"WAYLAND_DEBUG", "client"}});
    ASSERT_TRUE(WaitUntil([&] { return !session.ViewsOf(program->Pid()).empty(); })) << program->StandardError();
    const auto activation = [&] { return program->StandardError().find(".activate(\"launcher-token-42\", wl_surface@"); };
    ASSERT_TRUE(WaitUntil([&] { return activation() != std::string::npos; })) << "the token was never used";
    const std::string log = program->StandardError();
    const std::size_t activated = activation();
    // The window's surface: the one the toplevel role was made for.
    const std::size_t role = log.find(".get_xdg_surface(new id xdg_surface@");
    ASSERT_NE(role, std::string::npos);
    const std::size_t surfaceAt = log.find("wl_surface@", role);
    const std::string surface = log.substr(surfaceAt, log.find_first_of(")", surfaceAt) - surfaceAt);
    EXPECT_EQ(log.find(surface, activated + 1) - activated, std::string(".activate(\"launcher-token-42\", ").size())
        << "another surface was activated than " << surface;
    const std::size_t attached = log.find(surface + ".attach(wl_buffer@");
    ASSERT_NE(attached, std::string::npos) << "no frame";
    const std::size_t committed = log.find(surface + ".commit()", attached);
    EXPECT_LT(committed, activated) << "activated before its first frame was committed";
}

// XWayland keeps the place where it last saw the pointer over one of its windows, and tells
// a window that comes up there that the pointer is in it, long after the pointer went on
// to where no X window is. The menu highlights nothing (and shows no tooltip) until the
// pointer really moves.
TEST(WaylandSession, WithXWaylandAMenuComingUpWhereThePointerWasHighlightsNothing)
{
    SwaySession session(SwaySession::XDisplay::XWayland);
    SKIP_UNLESS_UP(session);
    const auto tooltipPixels = [&] {
        const std::optional<Screenshot> picture = session.Capture();
        return picture ? picture->Count(kTooltipBackground, 0, 0, picture->Width(), picture->Height()) : -1;
    };
    {
        RunningMenu first;
        if (!StartMenu(session, first))
            return;
        const auto pointer = session.PointAt(first.window.x + 99 + 20, first.window.y + 241 + 20);
        ASSERT_EQ(pointer->StandardOutput(), "ready\n") << pointer->StandardError();
        ASSERT_TRUE(WaitUntil([&] { return tooltipPixels() > 300; })) << "the first menu showed no tooltip";
    }
    const auto away = session.PointAt(5, 5);
    ASSERT_EQ(away->StandardOutput(), "ready\n") << away->StandardError();
    RunningMenu second;
    if (!StartMenu(session, second))
        return;
    // Longer than the tooltip's delay.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(tooltipPixels(), 0) << "a tooltip from where the pointer no longer is";
}

// "Install" names no file: its warning box comes. Then the menu is clicked beside the box,
// or the medium is started again: either way the box comes back in front with the focus.
TEST(WaylandSession, TheOpenBoxComesBackWithTheFocusAfterAClickOnTheMenuOrASecondStart)
{
    for (const bool secondStart : {false, true}) {
        SCOPED_TRACE(secondStart ? "second start" : "click on the menu");
        SwaySession session(SwaySession::XDisplay::None);
        SKIP_UNLESS_UP(session);
        RunningMenu menu;
        if (!StartMenu(session, menu))
            return;
        const auto install = session.PointAt(menu.window.x + 99 + 20, menu.window.y + 241 + 20, true);
        ASSERT_EQ(install->StandardOutput(), "ready\n") << install->StandardError();
        const auto isBox = [](const ViewInfo& view) { return view.width != 600 || view.height != 400; };
        const auto boxFocused = [&] {
            for (const ViewInfo& view : session.ViewsOf(menu.program->Pid())) {
                if (isBox(view))
                    return view.focused;
            }
            return false;
        };
        ASSERT_TRUE(WaitUntil(boxFocused)) << "no box came";

        std::unique_ptr<ChildProcess> again;
        if (secondStart) {
            again = session.Launch({DISCMENU_BINARY}, menu.medium.Path());
            EXPECT_EQ(again->WaitForExit(kPatience), 0) << again->StandardError();
        } else {
            again = session.PointAt(menu.window.x + 10, menu.window.y + 10, true);
            ASSERT_EQ(again->StandardOutput(), "ready\n") << again->StandardError();
        }
        EXPECT_TRUE(WaitUntil(boxFocused)) << "the box lost the focus to the menu";
        EXPECT_EQ(session.ViewsOf(menu.program->Pid()).size(), 2u);
    }
}

}  // namespace
