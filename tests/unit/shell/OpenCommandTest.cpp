#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/shell/ElfProgram.h"
#include "platform/shell/FileStart.h"
#include "platform/shell/OpenCommand.h"
#include "tests/support/files/FileContent.h"
#include "tests/unit/shell/ShellFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr auto ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto Writable = ReadOnly | fs::perms::owner_write;
constexpr auto Executable = Writable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

class OpenCommandTest : public ShellFixture {};

// Every script records the folder it runs in, so each case also shows the working folder.
TEST_F(OpenCommandTest, RunsScriptsThroughTheirInterpreter)
{
    struct Case {
        const char* file;
        const char* firstLine;
        fs::perms mode;
        const char* command;
    };
    const Case cases[] = {
        {"install", "#!/bin/sh\n", Executable, "install"},
        // Media that give no execute bits: a FAT stick, a disc without Rock Ridge.
        {"readme.sh", "", ReadOnly, "README.SH"},
        {"SETUP/SETUP.SH", "#!/bin/sh\n", ReadOnly, "setup\\setup.sh"},
        // The interpreter's one argument is passed: without it env would try to execute
        // the script itself, which has no execute bit.
        {"env.sh", "#!/usr/bin/env sh\n", ReadOnly, "env.sh"},
        // Whatever the whole command names is the file, blanks and shell syntax included.
        {"setup.sh --quiet", "#!/bin/sh\n", ReadOnly, "setup.sh --quiet"},
        {"it's \"odd\" $(x) `y`; z.sh", "", ReadOnly, "it's \"odd\" $(x) `y`; z.sh"},
    };
    int index = 0;
    for (const Case& script : cases) {
        SCOPED_TRACE(script.command);
        const std::string marker = At("marker-" + std::to_string(index++));
        MakeFile(script.file, std::string(script.firstLine) + "pwd > '" + marker + "'\n", script.mode);
        EXPECT_GT(OpenCommand(script.command).result, 32);
        EXPECT_EQ(WaitForLine(marker), root_ + "\n");
    }
    EXPECT_EQ(CountZombieChildren(), 0);
}

TEST_F(OpenCommandTest, ReportsStartsThatCannotHappen)
{
    // A script that would leave a trace if some command below ran it after all.
    MakeFile("setup.sh", "#!/bin/sh\ntouch pwned\n", Executable);
    MakeFile("badinterp.sh", "#!/nonexistent/interpreter\ntouch pwned\n", ReadOnly);
    MakeFile("relative.sh", "#!no-such-interpreter -x\ntouch pwned\n", ReadOnly);
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0644), 0);

    const std::pair<std::string, std::int32_t> cases[] = {
        {"setup.sh --quiet", 2},
        {"missing.exe", 2},
        {"nofolder\\setup.sh", 3},
        {"", 2},
        {"badinterp.sh", 2},
        {"relative.sh", 2},
        // Neither may block the menu.
        {"pipe", 0},
        {"/dev/zero", 0},
        {"x; touch pwned", 2},
        {"$(touch pwned)", 2},
        {"`touch pwned`", 2},
        {"setup.sh\ntouch pwned", 2},
        {"\"setup.sh\"", 2},
        {"setup.sh && touch pwned", 2},
        {"setup.sh | touch pwned", 2},
    };
    for (const auto& [command, result] : cases) {
        EXPECT_EQ(OpenCommand(command).result, result) << command;
    }
    // Anything started above would have started before this one.
    MakeFile("sentinel.sh", "echo done > sentinel\n", ReadOnly);
    ASSERT_GT(OpenCommand("sentinel.sh").result, 32);
    ASSERT_EQ(WaitForLine(At("sentinel")), "done\n");
    EXPECT_FALSE(fs::exists(At("pwned")));
    EXPECT_EQ(CountZombieChildren(), 0);
}

TEST_F(OpenCommandTest, StartsProgramsDirectlyOrThroughTheLoader)
{
    const std::string program = At("Program");
    fs::copy_file(DISCMENU_MARKER_PROGRAM, program);
    const auto start = ReadFileStart(program);
    ASSERT_TRUE(start.has_value());
    const auto loader = ReadElfInterpreter(*start);
    ASSERT_TRUE(loader.has_value());
    // The marker program writes the executable the kernel ran, in the current folder.
    const std::string marker = At("marker-program.txt");

    fs::permissions(program, Executable);
    EXPECT_GT(OpenCommand("program").result, 32);
    EXPECT_EQ(WaitForLine(marker), program + "\n");

    fs::remove(marker);
    fs::permissions(program, ReadOnly);
    EXPECT_GT(OpenCommand("program").result, 32);
    EXPECT_EQ(WaitForLine(marker), fs::canonical(*loader).string() + "\n");
    EXPECT_EQ(CountZombieChildren(), 0);
}

TEST_F(OpenCommandTest, StartsBareNamesFoundOnPath)
{
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    MakeFile("bin/discmenu-path-tool", "#!/bin/sh\npwd > '" + At("marker") + "'\n", Executable);
    setenv("PATH", (At("bin") + ":" + previousPath).c_str(), 1);
    const std::int32_t result = OpenCommand("discmenu-path-tool").result;
    setenv("PATH", previousPath.c_str(), 1);

    EXPECT_GT(result, 32);
    EXPECT_EQ(WaitForLine(At("marker")), root_ + "\n");
}

// Each reason is the menu's own, for what the command names; the system's words are
// another library's and never shown.
TEST_F(OpenCommandTest, SaysWhyAStartFailed)
{
    MakeFile("python9.sh", "#!/usr/bin/discmenu-no-such-interpreter\n", ReadOnly);
    MakeFile("nameless.sh", "#!\n", ReadOnly);
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    // A program that asks for a loader this computer lacks, as one for another system does:
    // the marker program with its loader's name overwritten by one of the same length.
    std::string program = ReadFile(DISCMENU_MARKER_PROGRAM);
    const auto loader = ReadElfInterpreter(std::as_bytes(std::span(program)));
    ASSERT_TRUE(loader && loader->size() > 14);
    const std::string absentLoader = "/nonexistent/" + std::string(loader->size() - 13, 'x');
    program.replace(program.find(*loader), loader->size(), absentLoader);
    MakeFile("foreign", program, Executable);
    struct Case {
        const char* command;
        std::string reason;
    };
    const Case cases[] = {
        {"setup\\missing.sh", "no such file on this medium"},
        {"no-such-folder\\setup.sh", "no such file on this medium"},
        // The script is there; what runs it is not.
        {"python9.sh", "this computer lacks /usr/bin/discmenu-no-such-interpreter, which runs this script"},
        {"nameless.sh", "its first line names no program that can run it"},
        {"pipe", "it is neither a file nor a folder, so nothing can start or open it"},
        {"foreign", "this computer lacks " + absentLoader + ", which this program needs"},
    };
    for (const Case& item : cases) {
        const StartOutcome outcome = OpenCommand(item.command);
        EXPECT_LE(outcome.result, 32) << item.command;
        EXPECT_EQ(StartFailureReason(outcome), item.reason) << item.command;
    }
    EXPECT_EQ(StartFailureReason({StartResult::Started}), "");
}

// A medium mounted noexec, as some systems mount removable media: no program on it runs.
TEST_F(OpenCommandTest, SaysWhenTheMediumLetsNoProgramRun)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a noexec medium needs root";
    const std::string medium = At("noexec");
    fs::create_directories(medium);
    if (mount("tmpfs", medium.c_str(), "tmpfs", MS_NOEXEC, "size=4m") != 0)
        GTEST_SKIP() << "no noexec tmpfs can be mounted here";
    struct Unmount {
        std::string point;
        ~Unmount() { umount(point.c_str()); }
    } unmount{medium};
    fs::copy_file(DISCMENU_MARKER_PROGRAM, medium + "/program");
    fs::permissions(medium + "/program", Executable);

    const StartOutcome outcome = OpenCommand("noexec\\program");
    EXPECT_EQ(outcome.result, StartResult::NotAllowedToRun);
    EXPECT_EQ(StartFailureReason(outcome), "this medium does not allow programs to run");
}

}  // namespace
