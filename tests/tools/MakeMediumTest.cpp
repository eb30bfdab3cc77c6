#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

const std::string kStarterSource = std::string(DISCMENU_SOURCE_DIR) + "/medium/autorun.sh";

TEST(MakeMedium, AddsTheProgramAndTheStarterAndKeepsAForeignStarter)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Product]\nTitle=Disc\n");
    Result result = RunCheck("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), ReadFile(kStarterSource));
    EXPECT_TRUE(ReadFile(medium.Path() / "discmenu") == ReadFile(DISCMENU_PROGRAM));

    result = RunCheck("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("autorun.sh is up to date"), std::string::npos) << result.output;

    medium.Write("autorun.sh", "#!/bin/sh\n./my-own-menu\n");
    result = RunCheck("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), "#!/bin/sh\n./my-own-menu\n");
}

TEST(MakeMedium, RefusesAFolderThatIsNotThere)
{
    TemporaryFolder medium;
    EXPECT_EQ(RunCheck("--make-medium " + Quote(medium.Path() / "missing")).status, 1);
}

// The sample disc, made into a medium, is what a clean medium looks like.
TEST(MakeMedium, TheSampleDiscMadeIntoAMediumHasNoFinding)
{
    TemporaryFolder medium;
    fs::copy(std::string(DISCMENU_SOURCE_DIR) + "/examples/sample-disc", medium.Path(), fs::copy_options::recursive);
    EXPECT_EQ(RunCheck(Quote(medium.Path())).status, 1) << "before: no starter";
    ASSERT_EQ(RunCheck("--make-medium " + Quote(medium.Path())).status, 0);
    const Result result = RunCheck(Quote(medium.Path()));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.rfind("autorun.inf: no problems found", 0), 0u) << result.output;
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << result.output;

    // Without its program, the starter has nothing to start.
    fs::remove(medium.Path() / "discmenu");
    EXPECT_NE(RunCheck(Quote(medium.Path())).output.find("autorun.inf:0: discmenu: warning: the folder has a starter but "
                                                    "no discmenu program"),
              std::string::npos);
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
    fs::copy_file("/bin/pwd", medium.Path() / "discmenu");
    const std::string root = fs::canonical(medium.Path()).string();
    for (const fs::perms mode : {fs::perms(0755), fs::perms(0444)}) {
        fs::permissions(medium.Path() / "discmenu", mode);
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
