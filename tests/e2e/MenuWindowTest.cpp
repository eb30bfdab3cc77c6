// The menu window on a real X server: where and how it comes up, the error box before it,
// and the ways the program ends. Each test runs against the real menu and against the
// backend's stand-in, so a fault shows whether it lies in the backend or above it.
#include <gtest/gtest.h>

#include "tests/e2e/MenuWindow.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

// What a test asks of the program: the title its settings give, and whether its show
// sequence fails on a bad integer.
struct MenuSetup {
    std::string title;
    bool badInteger = false;
};

struct MenuProgram {
    const char* name;
    std::function<std::vector<std::string>(const MenuSetup&, const TemporaryFolder&)> prepare;
};

void PrintTo(const MenuProgram& program, std::ostream* out)
{
    *out << program.name;
}

std::vector<std::string> PrepareMenu(const MenuSetup& setup, const TemporaryFolder& medium)
{
    std::string settings = "[ZVK-Product]\r\nTitle=" + setup.title + "\r\n";
    if (setup.badInteger)
        settings += "[ZVK-Layout]\r\nGroupOneTop=12px\r\n";
    medium.Write("autorun.inf", settings);
#ifdef DISCMENU_BINARY
    return {DISCMENU_BINARY};
#else
    return {};
#endif
}

std::vector<std::string> PrepareDemo(const MenuSetup& setup, const TemporaryFolder&)
{
    std::vector<std::string> argv = {DEMO_BINARY, "--title", setup.title};
    if (setup.badInteger)
        argv.insert(argv.end(), {"--fail-show", "'12px' is not a valid integer value"});
    return argv;
}

const MenuProgram kPrograms[] = {
#ifdef DISCMENU_BINARY
    {"discmenu", PrepareMenu},
#endif
    {"BackendDemo", PrepareDemo},
};

constexpr std::uint32_t kButtonFace = 0xC0C0C0;

class MenuWindowTest : public testing::TestWithParam<MenuProgram> {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ok()) << "Xvfb did not start"; }

    std::unique_ptr<ChildProcess> Start(const MenuSetup& setup)
    {
        std::unique_ptr<ChildProcess> program = session_.Launch(GetParam().prepare(setup, medium_), medium_.Path());
        EXPECT_TRUE(program->Started());
        return program;
    }

    std::optional<WindowInfo> WaitForMenuWindow() { return session_.WaitForWindow(IsMenuWindow); }

    XvfbSession session_;
    TemporaryFolder medium_;
};

TEST_P(MenuWindowTest, ComesUpUndecoratedCentredAndTitledByTheSettings)
{
    const std::string title = "Beispiel-CD \xC3\x9C" "ber Alles";  // UTF-8 survives to the taskbar
    auto program = Start({title});
    const std::optional<WindowInfo> window = WaitForMenuWindow();
    ASSERT_TRUE(window) << program->StandardError();
    EXPECT_EQ(window->width, 600);
    EXPECT_EQ(window->height, 400);
    EXPECT_EQ(window->x, 212);
    EXPECT_EQ(window->y, 184);
    EXPECT_EQ(window->title, title);
    EXPECT_TRUE(session_.IsUndecorated(window->id));
    // Painted by the compositor: no backdrop, so the panel's button face shows.
    EXPECT_TRUE(WaitUntil([&] { return session_.Capture(*window).At(window->x + 2, window->y + 2) == kButtonFace; }));
}

TEST_P(MenuWindowTest, ErrorBoxComesBeforeTheWindowAndTheWindowAfterIt)
{
    auto program = Start({"Sample Disc", true});
    const std::optional<WindowInfo> box =
        session_.WaitForWindow([](const WindowInfo& window) { return window.dialog && window.title == "Sample Disc"; });
    ASSERT_TRUE(box) << program->StandardError();
    for (const WindowInfo& window : session_.TopLevelWindows())
        EXPECT_FALSE(window.mapped && IsMenuWindow(window)) << "the menu window is on the screen before the box";
    // Centred on the screen, give or take the rounding of an odd size.
    EXPECT_NEAR(box->x + box->width / 2, 512, 1);
    EXPECT_NEAR(box->y + box->height / 2, 384, 1);

    ASSERT_TRUE(session_.PressKey(*box, "Return"));
    const std::optional<WindowInfo> window = WaitForMenuWindow();
    ASSERT_TRUE(window) << program->StandardError();
    EXPECT_EQ(window->x, 212);
    EXPECT_EQ(window->y, 184);
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<WindowInfo> now = session_.Describe(box->id);
        return !now || !now->mapped;
    })) << "the box stays on the screen after OK";

    // The program runs on, GTK and all, and ends as cleanly as without a box.
    session_.RequestClose(window->id);
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    EXPECT_EQ(program->StandardError(), "");
}

TEST_P(MenuWindowTest, CloseRequestEndsTheProgramWithExitCodeZero)
{
    auto program = Start({"Sample Disc"});
    const std::optional<WindowInfo> window = WaitForMenuWindow();
    ASSERT_TRUE(window) << program->StandardError();
    session_.RequestClose(window->id);
    EXPECT_EQ(program->WaitForExit(kPatience), 0);
    EXPECT_EQ(program->StandardError(), "");
}

TEST_P(MenuWindowTest, WithoutDisplaySaysSoInOneLineAndExitsWithZero)
{
    ChildOptions options;
    options.argv = GetParam().prepare({"Sample Disc"}, medium_);
    options.workingDirectory = medium_.Path();
    options.environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    ChildProcess program(options);
    EXPECT_EQ(program.WaitForExit(kPatience), 0);
    const std::string error = program.StandardError();
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
}

INSTANTIATE_TEST_SUITE_P(Programs, MenuWindowTest, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<MenuProgram>& info) { return std::string(info.param.name); });

}  // namespace
