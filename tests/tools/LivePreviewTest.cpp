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

}  // namespace
