/*
 * Checks what PlanCommand decides for a command: start a program with certain arguments, open
 * something in its application, or refuse with a code. The tests inspect the returned plan and
 * start nothing from it themselves. They make files through the fixture, name them relative to the
 * current folder, and compare the plan, mostly as the single line that Describe makes of it, with
 * full paths from At. The last test looks at IsUri alone, which has to tell addresses from Windows
 * paths.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/shell/CommandPlan.h"
#include "platform/shell/ElfProgram.h"
#include "platform/shell/FileStart.h"
#include "tests/unit/shell/ShellFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr auto ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto Executable = ReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// One line per plan, so that a table of commands can say what each one does.
std::string Describe(const CommandPlan& plan)
{
    switch (plan.way) {
    case CommandPlan::Way::StartProgram: {
        std::string text = "start";
        for (const std::string& argument : plan.arguments) {
            // The brackets show where an argument ends, so that [sh -x] cannot pass for [sh] [-x].
            text += " [" + argument + "]";
        }
        return text;
    }
    case CommandPlan::Way::OpenInApplication:
        return "open " + plan.uri;
    case CommandPlan::Way::Refuse:
        return "refuse " + std::to_string(plan.failure);
    }
    // Matches no expected line, so a plan with an unhandled way fails its comparison.
    return "?";
}

class CommandPlanTest : public ShellFixture {};

TEST_F(CommandPlanTest, DecidesByWhatTheCommandNames)
{
    // The command below spells this setup\setup.sh. The plan must carry the name as it is on disk,
    // and the missing execute bit must not matter for a script.
    MakeFile("SETUP/SETUP.SH", "#!/bin/sh\nexit 0\n", ReadOnly);
    // The blanks before sh and after -x are dropped, but the one between them stays: all of it is
    // one argument.
    MakeFile("env.sh", "#!/usr/bin/env  sh -x \n", ReadOnly);
    MakeFile("plain.sh", "exit 0\n", ReadOnly);
    MakeFile("Tools/Read Me.txt", "Hello\n", ReadOnly);
    // FAT media mounted with showexec give Windows programs the execute bit; they are
    // still documents here, for whatever the desktop runs them with.
    MakeFile("setup.exe", "MZ\x90", Executable);
    MakeFile("broken", "#!\nexit 0\n", Executable);
    fs::create_directories(At("Docs"));
    // Opening a pipe for reading normally waits for a writer, so a plan that did so would hang
    // this test.
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0644), 0);

    // The command is never split into a name and options. In "plain.sh --quiet" the whole text is
    // a missing file, code 2, while the slash in "setup.exe /quiet" makes "setup.exe " a missing
    // folder, code 3. Local paths are escaped when they become URIs, but an address is passed on
    // as typed, blank included.
    const std::pair<std::string, std::string> cases[] = {
        {"setup\\setup.sh", "start [/bin/sh] [" + At("SETUP/SETUP.SH") + "]"},
        {"ENV.SH", "start [/usr/bin/env] [sh -x] [" + At("env.sh") + "]"},
        {"plain.sh", "start [/bin/sh] [" + At("plain.sh") + "]"},
        {"tools\\read me.TXT", "open file://" + At("Tools/Read%20Me.txt")},
        {"SETUP.EXE", "open file://" + At("setup.exe")},
        {"docs", "open file://" + At("Docs")},
        {"https://example.org/a b", "open https://example.org/a b"},
        {"mailto:someone@example.org", "open mailto:someone@example.org"},
        {"broken", "refuse 0"},
        {"pipe", "refuse 0"},
        {"/dev/null", "refuse 0"},
        {"setup.exe /quiet", "refuse 3"},
        {"plain.sh --quiet", "refuse 2"},
        {"missing.exe", "refuse 2"},
        {"", "refuse 2"},
        {"C:\\setup.exe", "refuse 3"},
        {"nofolder\\setup.sh", "refuse 3"},
    };
    for (const auto& [command, plan] : cases) {
        EXPECT_EQ(Describe(PlanCommand(command)), plan) << command;
    }
}

TEST_F(CommandPlanTest, StartsProgramsWithoutExecuteBitThroughTheirLoader)
{
    const std::string program = At("program");
    fs::copy_file(DISCMENU_MARKER_PROGRAM, program);
    const auto start = ReadFileStart(program);
    ASSERT_TRUE(start.has_value());
    const auto loader = ReadElfInterpreter(*start);
    ASSERT_TRUE(loader.has_value());

    fs::permissions(program, Executable);
    EXPECT_EQ(Describe(PlanCommand("PROGRAM")), "start [" + program + "]");
    // Same file, only the execute bits are gone. The kernel would refuse to run it directly,
    // whereas the loader merely has to read it, so the loader becomes the program and the file its
    // argument.
    fs::permissions(program, ReadOnly);
    EXPECT_EQ(Describe(PlanCommand("PROGRAM")), "start [" + *loader + "] [" + program + "]");
}

TEST_F(CommandPlanTest, FindsBareNamesOnPathOnlyWhenNotInTheCurrentFolder)
{
    const CommandPlan onPath = PlanCommand("sh");
    ASSERT_EQ(onPath.way, CommandPlan::Way::StartProgram);
    ASSERT_EQ(onPath.arguments.size(), 1u);
    // Only the last part is compared, as the folder depends on the PATH of the machine.
    EXPECT_EQ(fs::path(onPath.arguments[0]).filename(), "sh");

    // Made only after the lookup above, because from here on the file in the current folder hides
    // the program on PATH, even though it is a mere document.
    MakeFile("sh", "a document that happens to be called sh\n", ReadOnly);
    EXPECT_EQ(Describe(PlanCommand("sh")), "open file://" + At("sh"));
    EXPECT_EQ(Describe(PlanCommand("no-such-program-anywhere")), "refuse 2");
}

TEST(UriTest, RecognisesSchemesButNotDriveLetters)
{
    // A scheme starts with a letter and needs at least two characters, which is what separates ab:
    // from the drive in c:setup.exe. Digits, plus, minus and dot may follow the first letter, an
    // underscore or a backslash may not.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/", true},
        {"mailto:someone@example.org", true},
        {"x-scheme+v1.2-b:rest", true},
        {"ab:", true},
        {"C:\\setup.exe", false},
        {"c:setup.exe", false},
        {"1ab:x", false},
        {"a_b:x", false},
        {":x", false},
        {"setup.exe", false},
        {"folder\\a:b", false},
    };
    for (const auto& [command, uri] : cases) {
        EXPECT_EQ(IsUri(command), uri) << command;
    }
}

}  // namespace
