// discmenu-check --try on a real X server: the medium's menu as the program shows it, whose
// commands are printed and not started.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/e2e/MenuWindow.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Cyan captions (colours are BBGGRR). Page 0: a script that would leave a marker, a
// command that names no file, and "next"; page 1: "exit". In German the first item names
// another script.
std::string Settings()
{
    return "[ZVK-Product]\r\nTitle=Try Disc\r\n[ZVK-Layout]\r\nTextColor=FFFF00\r\nTextHigh=FFFFFF\r\n"
           "RunDelay=1500\r\n[ZVK-Menu]\r\n"
           "Item[0][0].Caption=Install\r\nItem[0][0].Command=setup\\install.sh\r\n"
           "Item[1][0].Caption=Missing\r\nItem[1][0].Command=setup\\missing.exe\r\n"
           "Item[3][0].Caption=More\r\nItem[3][0].Command=next\r\n"
           "Item[0][1].Caption=Second\r\nItem[4][1].Caption=Quit\r\nItem[4][1].Command=exit\r\n"
           "[ZVK-Menu.de]\r\nItem[0][0].Caption=Installieren\r\nItem[0][0].Command=setup\\de.sh\r\n";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

bool DialogShown(const XvfbSession& session)
{
    for (const auto& window : session.TopLevelWindows())
        if (window.mapped && window.dialog)
            return true;
    return false;
}

class TryOut : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        medium_.Write("autorun.inf", Settings());
        // The medium gives no execute bit, as a disc without Rock Ridge does.
        medium_.Write("setup/INSTALL.SH", "#!/bin/sh\ntouch '" + Marker().string() + "'\n");
        chmod(medium_.At("setup/INSTALL.SH").c_str(), 0444);
    }

    fs::path Marker() const { return elsewhere_.At("started"); }

    // The tool as given, on the medium named on its command line from another folder, in
    // the menu of `language`.
    void Start(const std::string& tool, const std::string& language)
    {
        tool_ = session_.Launch({tool, "--try", "--lang", language, medium_.Path().string()}, elsewhere_.Path());
        ASSERT_TRUE(tool_->Started());
        const auto window = session_.WaitForWindow(IsMenuWindow, *tool_);
        ASSERT_TRUE(window) << tool_->StandardError();
        window_ = *window;
    }

    int Count(std::uint32_t rgb, int x, int y, int width, int height) const
    {
        return session_.Capture(window_).Count(rgb, window_.x + x, window_.y + y, width, height);
    }

    XvfbSession session_;
    TemporaryFolder medium_{"try-medium"};
    TemporaryFolder elsewhere_{"try-elsewhere"};
    std::unique_ptr<ChildProcess> tool_;
    WindowInfo window_;
};

TEST_F(TryOut, PrintsWhatItemsWouldStartAndStartsNothing)
{
    Start(DISCMENU_CHECK, "");
    const auto pointers = LearnMenuPointers(session_, window_, 120, 250);
    ASSERT_TRUE(pointers);

    // The script: its line at once, the run pause as after a start, and no marker.
    ASSERT_TRUE(session_.ClickAt(window_, 120, 250));
    const std::string scriptLine =
        "try: \"setup\\install.sh\" -> " + medium_.At("setup/INSTALL.SH").string() + ": run through /bin/sh (script)";
    EXPECT_TRUE(WaitUntil([&] { return Lines(tool_->StandardOutput()).size() == 1; })) << tool_->StandardError();
    EXPECT_EQ(Lines(tool_->StandardOutput()).at(0), scriptLine);
    EXPECT_TRUE(WaitUntil([&] { return pointers->Busy(session_); }));
    EXPECT_TRUE(WaitUntil([&] { return session_.PointerPicture() == pointers->hand; }));
    EXPECT_FALSE(fs::exists(Marker()));

    // A command that names no file: the menu's own warning box, and the line says so.
    ASSERT_TRUE(session_.ClickAt(window_, 120, 285));
    const auto dialog = session_.WaitForWindow([](const WindowInfo& window) { return window.dialog; }, *tool_);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Try Disc");
    ASSERT_EQ(Lines(tool_->StandardOutput()).size(), 2u);
    EXPECT_EQ(Lines(tool_->StandardOutput()).at(1),
              "try: \"setup\\missing.exe\" -> none (looked for " + medium_.At("setup/missing.exe").string() +
                  "): not started: no such file on this medium (the menu shows its warning box)");
    ASSERT_TRUE(session_.PressKey(*dialog, "Return"));
    ASSERT_TRUE(WaitUntil([&] { return !DialogShown(session_); }));

    // "next" turns the page as in the menu, whose slot 4 there is "Quit"; "exit" ends the tool.
    EXPECT_EQ(Count(0x00FFFF, 480, 335, 49, 19), 0);
    ASSERT_TRUE(session_.ClickAt(window_, 500, 300));
    EXPECT_TRUE(WaitUntil([&] { return Count(0x00FFFF, 480, 335, 49, 19) >= 10; }));
    ASSERT_TRUE(session_.ClickAt(window_, 500, 345));
    const auto code = tool_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << tool_->StandardError();
    EXPECT_EQ(Lines(tool_->StandardOutput()).size(), 2u);
    EXPECT_FALSE(fs::exists(Marker()));
}

// Installed, the tool finds its window program in the package's lib/discmenu, and hands
// it the language asked for.
TEST_F(TryOut, WorksAsThePackageInstallsIt)
{
    const TemporaryFolder prefix("try-installed");
    fs::create_directories(prefix.At("bin"));
    fs::create_directories(prefix.At("lib/discmenu"));
    fs::copy_file(DISCMENU_CHECK, prefix.At("bin/discmenu-check"));
    fs::copy_file(DISCMENU_TRY_WINDOW, prefix.At("lib/discmenu/discmenu-try-window"));
    Start(prefix.At("bin/discmenu-check").string(), "de_AT");
    ASSERT_TRUE(session_.ClickAt(window_, 120, 250));
    EXPECT_TRUE(WaitUntil([&] { return Lines(tool_->StandardOutput()).size() == 1; })) << tool_->StandardError();
    EXPECT_EQ(Lines(tool_->StandardOutput()).at(0),
              "try: \"setup\\de.sh\" -> none (looked for " + medium_.At("setup/de.sh").string() +
                  "): not started: no such file on this medium (the menu shows its warning box)");
    const auto dialog = session_.WaitForWindow([](const WindowInfo& window) { return window.dialog; }, *tool_);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(session_.PressKey(*dialog, "Return"));
    ASSERT_TRUE(WaitUntil([&] { return !DialogShown(session_); }));
    // Keys, like clicks, wait for the end of the run pause.
    std::optional<int> code;
    EXPECT_TRUE(WaitUntil([&] {
        session_.PressKey(window_, "Escape");
        code = tool_->WaitForExit(300ms);
        return code.has_value();
    }));
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << tool_->StandardError();
    EXPECT_FALSE(fs::exists(Marker()));
}

// Without a display, or without its window program, the tool says so and ends with 2.
TEST(TryOutCannotOpen, SaysWhyAndEndsWithStatusTwo)
{
    const TemporaryFolder medium("try-medium");
    medium.Write("autorun.inf", Settings());
    const TemporaryFolder prefix("try-incomplete");
    fs::create_directories(prefix.At("bin"));
    fs::copy_file(DISCMENU_CHECK, prefix.At("bin/discmenu-check"));
    const EnvironmentChanges noDisplay = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
        {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" DISCMENU_SOURCE_DIR "/tests/lsan.supp"}};
    const struct {
        std::string tool;
        std::string says;
    } cases[] = {
        {DISCMENU_CHECK, "discmenu-check: --try opens the menu on the desktop, but there is none: no display"},
        {prefix.At("bin/discmenu-check").string(), "discmenu-check: --try cannot start its window program " +
                                                       prefix.At("lib/discmenu/discmenu-try-window").string()},
    };
    for (const auto& [tool, says] : cases) {
        ChildProcess child({{tool, "--try", medium.Path().string()}, {}, noDisplay});
        const auto code = child.WaitForExit(kPatience);
        ASSERT_TRUE(code) << tool;
        EXPECT_EQ(*code, 2) << tool;
        EXPECT_EQ(child.StandardError().rfind(says, 0), 0u) << child.StandardError();
        EXPECT_EQ(child.StandardOutput(), "");
    }
}

}  // namespace
