// What a blind user hears: the real screen reader (Orca, speaking through speech-dispatcher
// and espeak-ng into a sound file, since these machines have no sound device) on a private X
// server with a window manager, the menu driven from the keyboard. Orca's debug log lists
// every utterance; it is the test's oracle. Each test runs in a D-Bus session of its own
// (private-session.sh), where the accessibility bus starts on demand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/MenuWindow.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

// The lines Orca spoke, in order, from its debug log.
std::vector<std::string> Utterances(const std::filesystem::path& log)
{
    std::ifstream in(log);
    std::vector<std::string> spoken;
    const std::string mark = "SPEECH OUTPUT: '";
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find(mark);
        if (start == std::string::npos)
            continue;
        // The text is followed by the voice it was said in: "'Install push button.'{...}".
        const std::size_t from = start + mark.size();
        std::size_t end = line.find("'{", from);
        if (end == std::string::npos)
            end = line.find("' {", from);
        if (end == std::string::npos)
            end = line.rfind('\'');
        spoken.push_back(line.substr(from, end > from ? end - from : 0));
    }
    return spoken;
}

class ScreenReader : public testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramOnPath("orca") || !ProgramOnPath("speech-dispatcher") || !ProgramOnPath("espeak-ng"))
            GTEST_SKIP() << "Orca, speech-dispatcher or espeak-ng is not installed (scripts/dependencies.sh)";
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || !std::filesystem::exists("/usr/libexec/at-spi-bus-launcher"))
            GTEST_SKIP() << "no private D-Bus session (dbus-run-session) or no AT-SPI bus (at-spi2-core)";
        if (!ProgramOnPath("openbox"))
            GTEST_SKIP() << "openbox is not installed";
        // Orca runs once per user; the test's would stop with "already running", and
        // replacing the user's own screen reader is out of the question.
        ChildOptions lookup;
        lookup.argv = {"pgrep", "-u", std::to_string(getuid()), "-x", "orca"};
        ChildProcess running(lookup);
        if (running.WaitForExit(kPatience) == 0)
            GTEST_SKIP() << "an Orca of this user is running already";
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        // A desktop's window manager gives the menu the focus as it comes up.
        windowManager_ = session_.Launch({"openbox", "--sm-disable"});
        ASSERT_TRUE(WaitUntil([&] { return session_.WindowManagerRunning(); })) << windowManager_->StandardError();

        // Orca, speech-dispatcher and the sound library keep their settings in the home
        // folder: a private one, where the sound goes to a file.
        home_.Write(".asoundrc", "pcm.!default { type file slave.pcm \"null\" file \"" +
                                     home_.At("speech.raw").string() + "\" format \"raw\" }\n");
        home_.Write(".config/speech-dispatcher/speechd.conf",
                    "AudioOutputMethod \"alsa\"\nDefaultModule espeak-ng\n"
                    "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n");
        // Orca writes its log through a buffer that only its exit would empty; its own
        // customisation file, run as it starts, has every line written at once.
        home_.Write("orca/orca-customizations.py",
                    "from orca import debug\nif debug.debugFile:\n    debug.debugFile.reconfigure(line_buffering=True)\n");
        std::filesystem::create_directories(home_.At("runtime"));
        std::filesystem::permissions(home_.At("runtime"), std::filesystem::perms::owner_all);
        environment_ = {{"HOME", home_.Path().string()},
                        {"XDG_RUNTIME_DIR", home_.At("runtime").string()},
                        {"XDG_CONFIG_HOME", home_.At(".config").string()},
                        {"NO_AT_BRIDGE", std::nullopt},
                        {"AT_SPI_BUS_ADDRESS", std::nullopt}};
        log_ = home_.At("orca.log");
        orca_ = session_.Launch({"orca", "-u", home_.At("orca").string(), "--debug-file=" + log_.string()},
                                {}, environment_);
        ASSERT_TRUE(WaitUntil([&] { return Spoke("Screen reader on."); }, 2 * kPatience))
            << "Orca did not start: " << orca_->StandardError();
    }

    void TearDown() override
    {
        program_.reset();
        orca_.reset();
    }

    // Starts the menu on a medium with these settings and waits until its window is up.
    void Start(const std::string& settings)
    {
        medium_.Write("autorun.inf", settings);
        program_ = session_.Launch({DISCMENU_BINARY}, medium_.Path(), environment_);
        // The window manager has put the window in a frame of its own: it is found among
        // the managed windows.
        ASSERT_TRUE(WaitUntil([&] {
            for (const Window window : session_.ManagedWindows()) {
                const std::optional<WindowInfo> info = session_.Describe(window);
                if (info && info->mapped && IsMenuWindow(*info))
                    return true;
            }
            return false;
        })) << program_->StandardError();
    }

    bool Spoke(const std::string& utterance, std::size_t from = 0) const
    {
        const std::vector<std::string> spoken = Utterances(log_);
        return std::find(spoken.begin() + static_cast<std::ptrdiff_t>(std::min(from, spoken.size())), spoken.end(),
                         utterance) != spoken.end();
    }

    std::size_t Mark() const { return Utterances(log_).size(); }

    // What Orca has said since the mark.
    std::vector<std::string> Since(std::size_t mark) const
    {
        std::vector<std::string> spoken = Utterances(log_);
        spoken.erase(spoken.begin(), spoken.begin() + static_cast<std::ptrdiff_t>(std::min(mark, spoken.size())));
        return spoken;
    }

    // Types a key into the window with the focus and waits until Orca said all of these.
    void PressAndHear(const std::string& key, const std::vector<std::string>& expected)
    {
        const std::size_t mark = Mark();
        ASSERT_TRUE(session_.PressKey(key));
        EXPECT_TRUE(WaitUntil([&] {
            return std::all_of(expected.begin(), expected.end(), [&](const std::string& line) { return Spoke(line, mark); });
        })) << key << ": " << testing::PrintToString(Since(mark)) << program_->StandardError();
    }

    XvfbSession session_;
    std::unique_ptr<ChildProcess> windowManager_;
    TemporaryFolder home_{"screen-reader"};
    EnvironmentChanges environment_;
    std::filesystem::path log_;
    std::unique_ptr<ChildProcess> orca_;
    TemporaryFolder medium_;
    std::unique_ptr<ChildProcess> program_;
};

constexpr const char* kSampleMenu =
    "[ZVK-Product]\r\nTitle=Sample Disc\r\n[ZVK-Menu]\r\n"
    "Item[0][0].Caption=Install\r\nItem[0][0].Command=setup\\missing.sh\r\nItem[0][0].Hint=Install the sample|more\r\n"
    "Item[3][0].Caption=More\r\nItem[3][0].Command=next\r\nItem[3][0].Hint=More on this disc\r\n"
    "Item[0][1].Caption=Tools\r\nItem[0][1].Command=tools.sh\r\nItem[0][1].Hint=A small tool\r\n"
    "Item[3][1].Caption=Home\r\nItem[3][1].Command=home\r\nItem[3][1].Hint=Back to the first page\r\n";

TEST_F(ScreenReader, TheTitleAtStartEachItemAsTabMovesAndOnlyTheNewPagesItem)
{
    Start(kSampleMenu);
    // The window that comes up with the focus is announced by its title.
    EXPECT_TRUE(WaitUntil([&] { return Spoke("Sample Disc frame."); }))
        << testing::PrintToString(Since(0)) << program_->StandardError();
    // Orca hears the keys (it echoes them), and the item each Tab reaches, with its hint.
    PressAndHear("Tab", {"Install push button.", "Install the sample."});
    PressAndHear("Tab", {"tab ", "More push button.", "More on this disc."});
    // "More" turns the page and the keyboard lands on its first item: that item is what is
    // said, never the new name of the slot that had the focus.
    const std::size_t mark = Mark();
    PressAndHear("Return", {"Tools push button.", "A small tool."});
    const std::vector<std::string> said = Since(mark);
    EXPECT_EQ(std::count(said.begin(), said.end(), "Home"), 0) << testing::PrintToString(said);
    EXPECT_EQ(std::count(said.begin(), said.end(), "Home push button."), 0) << testing::PrintToString(said);
}

TEST_F(ScreenReader, TheWarningBoxIsReadByItsTitleTextAndReasonAndTheItemAgainWhenItCloses)
{
    Start(kSampleMenu);
    PressAndHear("Tab", {"Install push button."});
    PressAndHear("Return", {"alert Sample Disc.",
                            "There has been an error running the program. "
                            "setup\\missing.sh: no such file on this medium.",
                            "OK push button."});
    EXPECT_EQ(program_->StandardError().find("CRITICAL"), std::string::npos) << program_->StandardError();
    // The box is closed; the item that kept the focus is said again.
    PressAndHear("Return", {"Install push button.", "Install the sample."});
}

// The screen reader's own commands work over the menu: keypad Enter is its "where am I",
// which it says the focused item for and keeps for itself, so the menu does not run the
// item. (That the keys reach it from the menu is what its echo of Tab shows.)
TEST_F(ScreenReader, ItsWhereAmIWorksOverTheMenuAndIsNotTheMenusKey)
{
    Start(kSampleMenu);
    PressAndHear("Tab", {"Install push button."});
    const std::size_t mark = Mark();
    ASSERT_TRUE(session_.PressKey("KP_Enter"));
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<std::string> said = Since(mark);
        return std::find_if(said.begin(), said.end(), [](const std::string& line) {
                   return line.find("Install") != std::string::npos;
               }) != said.end();
    })) << testing::PrintToString(Since(mark));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(Spoke("alert Sample Disc.", mark)) << "the menu ran the item: " << testing::PrintToString(Since(mark));
}

TEST_F(ScreenReader, TheErrorBoxOfABadSettingIsReadByTheTitle)
{
    medium_.Write("autorun.inf", "[ZVK-Product]\r\nTitle=Broken Disc\r\n[ZVK-Layout]\r\nGroupOneTop=12px\r\n");
    program_ = session_.Launch({DISCMENU_BINARY}, medium_.Path(), environment_);
    EXPECT_TRUE(WaitUntil([&] { return Spoke("alert Broken Disc.") && Spoke("OK push button."); }))
        << testing::PrintToString(Since(0)) << program_->StandardError();
}

}  // namespace
