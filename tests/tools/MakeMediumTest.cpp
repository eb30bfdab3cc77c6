#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/utsname.h>

#include <filesystem>
#include <map>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

const std::string kStarterSource = std::string(DISCMENU_SOURCE_DIR) + "/medium/autorun.sh";

TEST(MakeMedium, AddsThePortableProgramsAndTheStarterAndKeepsAForeignStarter)
{
    const InstalledTool installed(true);
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Product]\nTitle=Disc\n");
    Result result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), ReadFile(kStarterSource));
    EXPECT_EQ(ReadFile(medium.Path() / "discmenu/discmenu-x86_64"), InstalledTool::Program("x86_64"));
    EXPECT_EQ(ReadFile(medium.Path() / "discmenu/discmenu-aarch64"), InstalledTool::Program("aarch64"));
    EXPECT_EQ(fs::status(medium.Path() / "discmenu/discmenu-x86_64").permissions() & fs::perms::all, fs::perms(0755));

    result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("autorun.sh is up to date"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("discmenu-aarch64 is up to date"), std::string::npos) << result.output;

    medium.Write("autorun.sh", "#!/bin/sh\n./my-own-menu\n");
    result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), "#!/bin/sh\n./my-own-menu\n");
}

// A medium made by an earlier version: one program, discmenu, at the root, and the starter
// of then, which starts it there.
TEST(MakeMedium, BringsAMediumOfTheEarlierLayoutUpToDate)
{
    const InstalledTool installed(true);
    TemporaryFolder medium;
    medium.Write("discmenu", "\x7F" "ELF the earlier program");
    medium.Write("autorun.sh", "#!/bin/sh\n# Starts the discmenu menu of this medium. Desktops run this file\n"
                               "exec ./discmenu\n");
    const Result result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(ReadFile(medium.Path() / "discmenu/discmenu-x86_64"), InstalledTool::Program("x86_64"));
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), ReadFile(kStarterSource));
    EXPECT_NE(result.output.find("the menu program of the earlier layout"), std::string::npos) << result.output;
}

// The desktop build runs only on desktops like the one it was built on, so it is never
// what goes onto a medium.
TEST(MakeMedium, SaysHowToMakeThePortableProgramsAndNeverTakesTheDesktopBuild)
{
    const InstalledTool installed(false);
    TemporaryFolder medium;
    const Result result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("there is no portable menu program for x86_64 here; make them with 'sudo "
                                 "scripts/build-medium DIR' in discmenu's source tree, or install the discmenu "
                                 "package, which has them in /usr/lib/discmenu"),
              std::string::npos)
        << result.output;
    EXPECT_FALSE(fs::exists(medium.Path() / "discmenu/discmenu-x86_64"));
    EXPECT_FALSE(fs::is_regular_file(medium.Path() / "discmenu"));
}

TEST(MakeMedium, RefusesAFolderThatIsNotThere)
{
    TemporaryFolder medium;
    EXPECT_EQ(RunCheck("--make-medium " + Quote(medium.Path() / "missing")).status, 1);
}

// The sample disc, made into a medium with the programs scripts/build-medium made, is what
// a clean medium looks like.
TEST(MakeMedium, TheSampleDiscMadeIntoAMediumHasNoFinding)
{
    if (!fs::exists(std::string(DISCMENU_SOURCE_DIR) + "/build-medium/programs/discmenu-aarch64"))
        GTEST_SKIP() << "skipped: no portable programs (scripts/build-medium makes them, as root)";
    TemporaryFolder medium;
    fs::copy(std::string(DISCMENU_SOURCE_DIR) + "/examples/sample-disc", medium.Path(), fs::copy_options::recursive);
    EXPECT_EQ(RunCheck(Quote(medium.Path())).status, 1) << "before: no starter";
    ASSERT_EQ(RunCheck("--make-medium " + Quote(medium.Path())).status, 0);
    const Result result = RunCheck(Quote(medium.Path()));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.rfind("autorun.inf: no problems found", 0), 0u) << result.output;
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << result.output;
}

// The starter names the processor with `uname -m`.
std::string MachineName()
{
    struct utsname name;
    return uname(&name) == 0 ? name.machine : "";
}

std::map<std::string, fs::file_time_type> Listing(const fs::path& folder)
{
    std::map<std::string, fs::file_time_type> listing;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        listing[entry.path().string()] = entry.last_write_time();
    return listing;
}

// The starter runs the program with the medium's root as its working folder, wherever it
// is started from, with or without an execute bit on the program, and writes nothing to
// the medium. A program that prints its working folder stands in for the menu.
TEST(Starter, RunsTheProgramFromTheMediumRootWithOrWithoutExecuteBits)
{
    TemporaryFolder medium;
    fs::copy_file(kStarterSource, medium.Path() / "autorun.sh");
    const fs::path program = medium.Path() / ("discmenu/discmenu-" + MachineName());
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/pwd", program);
    const std::string root = fs::canonical(medium.Path()).string();
    for (const fs::perms mode : {fs::perms(0755), fs::perms(0444)}) {
        fs::permissions(program, mode);
        const auto before = Listing(medium.Path());
        const Result result = RunShell("cd / && /bin/sh " + Quote(medium.Path() / "autorun.sh"));
        EXPECT_EQ(result.status, 0) << static_cast<int>(mode);
        EXPECT_EQ(result.output, root + "\n") << static_cast<int>(mode);
        EXPECT_EQ(Listing(medium.Path()), before) << static_cast<int>(mode);
    }
}

TEST(Starter, SaysSoWhenTheProgramIsMissing)
{
    TemporaryFolder medium;
    fs::copy_file(kStarterSource, medium.Path() / "autorun.sh");
    EXPECT_EQ(RunShell("/bin/sh " + Quote(medium.Path() / "autorun.sh") + " 2>/dev/null").status, 1);
}

}  // namespace
