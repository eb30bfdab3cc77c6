#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BrowserSession.h"
#include "ToolRun.h"
#include "tests/support/pictures/BmpWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace tool_test;
using namespace browser_test;
using Clock = std::chrono::steady_clock;

// discmenu-check --watch in the background, stopped as a user stops it.
class Watch {
public:
    Watch(const fs::path& output, const fs::path& medium)
    {
        std::vector<std::string> arguments = {DISCMENU_CHECK, "--watch", output.string(), medium.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Watch()
    {
        if (pid_ > 0)
            Stop(SIGKILL);
    }
    // The exit status after the signal, or -1 when it did not end normally.
    int Stop(int signal)
    {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

bool WaitForFile(const fs::path& file)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file)) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void Replace(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = ReadFile(file);
    text.replace(text.find(from), from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

const char* const kFirstCaption = "document.querySelector('table.items td.caption').textContent";
const char* const kImagesShown =
    "[...document.images].length > 0 && [...document.images].every(i => i.complete && i.naturalWidth === 600)";
const char* const kLoaded = "document.readyState === 'complete'";
const char* const kButtonBoxShown = "getComputedStyle(document.querySelector('.box.button')).display";

// The contact sheet in a real browser: it shows the renders, reloads itself after an edit
// of autorun.inf, and outlines the boxes when asked; the watch ends cleanly on SIGINT and
// SIGTERM.
TEST(LivePreview, TheBrowserShowsTheRendersAndFollowsAnEdit)
{
    const auto chromium = FindChromium();
    if (!chromium)
        GTEST_SKIP() << "Debian's chromium is not installed (scripts/dependencies.sh installs it with the test packages)";
    TemporaryFolder work;
    const fs::path medium = work.Path() / "disc";
    const fs::path output = work.Path() / "preview";
    // The template takes the portable programs from the installed tool's stand-ins, so it is
    // made whether or not this machine has built the real ones.
    ASSERT_EQ(InstalledTool(true).Run("--new " + Quote(medium)).status, 0);

    for (const int signal : {SIGINT, SIGTERM}) {
        fs::remove_all(output);
        Watch watch(output, medium);
        ASSERT_TRUE(WaitForFile(output / "version.js"));
        if (signal == SIGTERM) {
            EXPECT_EQ(watch.Stop(signal), 0);
            continue;
        }
        BrowserSession browser(*chromium, work.Path() / "profile");
        if (!browser.Ready())
            GTEST_SKIP() << *chromium << " is installed but does not start here";
        ASSERT_TRUE(browser.Navigate("file://" + (output / "index.html").string()));
        EXPECT_EQ(browser.WaitFor(kFirstCaption, "\"Install\""), "\"Install\"");
        EXPECT_EQ(browser.WaitFor(kImagesShown, "true"), "true");
        EXPECT_EQ(browser.WaitFor(kLoaded, "true"), "true");
        EXPECT_EQ(browser.Evaluate(kButtonBoxShown), "\"none\"");
        EXPECT_EQ(browser.Evaluate("document.getElementById('overlay-switch').click(), 0"), "0");
        EXPECT_EQ(browser.Evaluate(kButtonBoxShown), "\"block\"");
        EXPECT_EQ(browser.Evaluate("document.querySelector('.box.button span').textContent"),
                  "\"button 0: 99,241 76\u00D744\"");

        Replace(medium / "autorun.inf", "Caption=Install", "Caption=Set up now");
        EXPECT_EQ(browser.WaitFor(kFirstCaption, "\"Set up now\""), "\"Set up now\"");
        EXPECT_EQ(browser.WaitFor(kImagesShown, "true"), "true");
        EXPECT_EQ(browser.WaitFor(kLoaded, "true"), "true");
        // The switch outlives the reload.
        EXPECT_EQ(browser.Evaluate(kButtonBoxShown), "\"block\"");
        EXPECT_EQ(watch.Stop(signal), 0);
    }
}

// A picture the settings name counts as a change too, whatever case the name is
// written in.
TEST(LivePreview, APictureItNamesIsRenderedAgain)
{
    TemporaryFolder work;
    const fs::path medium = work.Path() / "disc";
    const fs::path output = work.Path() / "preview";
    ASSERT_EQ(InstalledTool(true).Run("--new " + Quote(medium)).status, 0);
    Replace(medium / "autorun.inf", "ButtonUp=menu\\button.bmp", "ButtonUp=MENU\\Button.BMP");
    Watch watch(output, medium);
    ASSERT_TRUE(WaitForFile(output / "version.js"));
    const std::string first = ReadFile(output / "version.js");
    fs::copy_file(medium / "menu" / "glow.bmp", medium / "menu" / "button.bmp", fs::copy_options::overwrite_existing);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (ReadFile(output / "version.js") == first && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(ReadFile(output / "version.js"), first);
    EXPECT_EQ(watch.Stop(SIGINT), 0);
}

// A language's menu is watched as the plain one is: its sheet comes with the first render,
// and a picture only its sections name renders again when it changes.
TEST(LivePreview, APictureOnlyALanguageNamesIsWatched)
{
    TemporaryFolder work;
    const fs::path medium = work.Path() / "disc";
    const fs::path output = work.Path() / "preview";
    ASSERT_EQ(InstalledTool(true).Run("--new " + Quote(medium)).status, 0);
    fs::copy_file(medium / "menu" / "backdrop.bmp", medium / "menu" / "backdrop-de.bmp");
    std::ofstream(medium / "autorun.inf", std::ios::binary | std::ios::app)
        << "\r\n[ZVK-Layout.de]\r\nBackdrop=menu\\backdrop-de.bmp\r\n";
    Watch watch(output, medium);
    ASSERT_TRUE(WaitForFile(output / "de" / "version.js"));
    const std::string first = ReadFile(output / "de" / "version.js");
    fs::copy_file(medium / "menu" / "back16.bmp", medium / "menu" / "backdrop-de.bmp",
                  fs::copy_options::overwrite_existing);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (ReadFile(output / "de" / "version.js") == first && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(ReadFile(output / "de" / "version.js"), first);
    EXPECT_NE(ReadFile(output / "index.html").find("href=\"de/index.html\""), std::string::npos);
    EXPECT_EQ(watch.Stop(SIGINT), 0);
}

// The contact sheet's text once it has changed from `before`, or `before` after a minute.
std::string NextSheet(const fs::path& output, const std::string& before)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    std::string sheet = before;
    while (Clock::now() < deadline) {
        sheet = fs::exists(output / "index.html") ? ReadFile(output / "index.html") : "";
        if (sheet != before && !sheet.empty())
            return sheet;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return sheet;
}

// Waits until the sheet shows `text`; false after a minute.
bool SheetShows(const fs::path& output, const std::string& text)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        if (fs::exists(output / "index.html") && ReadFile(output / "index.html").find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Saved as most editors save: a new file renamed over the old one.
void SaveByRename(const fs::path& file, const std::string& content)
{
    const fs::path temporary = file.string() + ".new";
    std::ofstream(temporary, std::ios::binary) << content;
    fs::rename(temporary, file);
}

// Every page full of items, so that one render takes long enough to edit during it.
std::string FullMenu(const std::string& title)
{
    std::string text = "[ZVK-Product]\nTitle=" + title + "\n[ZVK-Menu]\n";
    for (int page = 0; page < 8; ++page) {
        for (int slot = 0; slot < 5; ++slot) {
            const std::string item = "Item[" + std::to_string(slot) + "][" + std::to_string(page) + "]";
            text += item + ".Caption=Item " + std::to_string(slot) + "\n" + item + ".Command=next\n";
        }
    }
    return text;
}

// An edit saved while a render is being made is rendered after it, however often that
// happens.
TEST(LivePreview, AnEditSavedDuringARenderIsRendered)
{
    TemporaryFolder work;
    const fs::path medium = work.Path() / "disc";
    const fs::path output = work.Path() / "preview";
    fs::create_directories(medium);
    std::ofstream(medium / "autorun.inf", std::ios::binary) << FullMenu("Start");
    Watch watch(output, medium);
    ASSERT_TRUE(SheetShows(output, "Start"));
    for (int round = 0; round < 3; ++round) {
        const std::string during = "During" + std::to_string(round);
        const std::string last = "Last" + std::to_string(round);
        const auto frame = fs::last_write_time(output / "page-7-hover-4.png");
        std::ofstream(medium / "autorun.inf", std::ios::binary) << FullMenu(during);
        // The render has begun once its first frame is written again; the next edit comes
        // while it goes on.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (fs::last_write_time(output / "page-0.png") <= frame && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        SaveByRename(medium / "autorun.inf", FullMenu(last));
        EXPECT_TRUE(SheetShows(output, "<title>" + last)) << "round " << round;
    }
    EXPECT_EQ(watch.Stop(SIGINT), 0);
}

// A settings file saved by renaming keeps its pictures watched, and a picture named before
// it existed, in a folder not yet made, is rendered once it is made.
TEST(LivePreview, PicturesStayWatchedAcrossRenamesAndBeforeTheyExist)
{
    TemporaryFolder work;
    const fs::path medium = work.Path() / "disc";
    const fs::path output = work.Path() / "preview";
    fs::create_directories(medium);
    const std::string settings = "[ZVK-Product]\nTitle=Pictures\n[ZVK-Layout]\nButtonUp=art\\up.bmp\n"
                                 "[ZVK-Menu]\nItem[4][0].Caption=Exit\nItem[4][0].Command=exit\n";
    std::ofstream(medium / "autorun.inf", std::ios::binary) << settings;
    Watch watch(output, medium);
    ASSERT_TRUE(SheetShows(output, "there is no file art\\up.bmp"));

    fs::create_directories(medium / "art");
    std::ofstream(medium / "art" / "up.bmp", std::ios::binary) << std::string(10, 'x');
    EXPECT_TRUE(SheetShows(output, "the file is not a valid bitmap"));

    SaveByRename(medium / "autorun.inf", settings + "; saved again\n");
    const std::string renamed = NextSheet(output, ReadFile(output / "index.html"));
    const auto written = bmptest::SolidBmp(76, 44, 0x00FF00);
    std::ofstream(medium / "art" / "up.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (ReadFile(output / "index.html").find("not a valid bitmap") != std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadFile(output / "index.html").find("not a valid bitmap"), std::string::npos) << renamed;
    EXPECT_EQ(watch.Stop(SIGINT), 0);
}

}  // namespace
