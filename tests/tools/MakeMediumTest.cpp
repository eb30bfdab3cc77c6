#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
    EXPECT_EQ(ReadFile(medium.Path() / "discmenu/x86_64"), InstalledTool::Program("x86_64"));
    EXPECT_EQ(ReadFile(medium.Path() / "discmenu/aarch64"), InstalledTool::Program("aarch64"));
    EXPECT_EQ(fs::status(medium.Path() / "discmenu/x86_64").permissions() & fs::perms::all, fs::perms(0755));

    result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("autorun.sh is up to date"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("discmenu/aarch64 is up to date"), std::string::npos) << result.output;

    medium.Write("autorun.sh", "#!/bin/sh\n./my-own-menu\n");
    result = installed.Run("--make-medium " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), "#!/bin/sh\n./my-own-menu\n");
}

// Media made by earlier versions: one program, discmenu, at the root, and the starter of
// then, which starts it there; or the programs under names that 8.3 file systems cut,
// beside a file of the author's of such a name. The programs and the starter are replaced,
// the author's file is left.
TEST(MakeMedium, BringsAMediumOfAnEarlierLayoutUpToDate)
{
    const InstalledTool installed(true);
    const std::string earlierStarter = "#!/bin/sh\n# Starts the discmenu menu of this medium. Desktops run this file\n";
    struct Layout {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> said;
        std::vector<std::string> gone;
        std::vector<std::string> kept;
    };
    const std::vector<Layout> layouts = {
        {"one program at the root",
         {{"discmenu", "\x7F" "ELF the earlier program"}, {"autorun.sh", earlierStarter + "exec ./discmenu\n"}},
         {"the menu program of the earlier layout"}, {}, {}},
        {"programs under names 8.3 file systems cut",
         {{"discmenu/discmenu-x86_64", "\x7F" "ELF the earlier program"},
          {"discmenu/discmenu-aarch64", "\x7F" "ELF the earlier program"},
          {"discmenu/discmenu-notes.txt", "the author's"},
          {"autorun.sh", earlierStarter + "exec \"discmenu/discmenu-$(uname -m)\"\n"}},
         {"removed " + std::string("%/discmenu/discmenu-x86_64, the program under its earlier name"),
          "removed %/discmenu/discmenu-aarch64, the program under its earlier name"},
         {"discmenu/discmenu-x86_64", "discmenu/discmenu-aarch64"}, {"discmenu/discmenu-notes.txt"}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TemporaryFolder medium;
        for (const auto& [name, content] : layout.files)
            medium.Write(name, content);
        const Result result = installed.Run("--make-medium " + Quote(medium.Path()));
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(ReadFile(medium.Path() / "discmenu/x86_64"), InstalledTool::Program("x86_64"));
        EXPECT_EQ(ReadFile(medium.Path() / "discmenu/aarch64"), InstalledTool::Program("aarch64"));
        EXPECT_EQ(ReadFile(medium.Path() / "autorun.sh"), ReadFile(kStarterSource));
        EXPECT_NE(result.output.find("replaced the older starter"), std::string::npos) << result.output;
        for (std::string said : layout.said) {
            if (const auto at = said.find('%'); at != std::string::npos)
                said.replace(at, 1, medium.Path().string());
            EXPECT_NE(result.output.find(said), std::string::npos) << result.output;
        }
        for (const std::string& name : layout.gone)
            EXPECT_FALSE(fs::exists(medium.Path() / name)) << name;
        for (const std::string& name : layout.kept)
            EXPECT_EQ(ReadFile(medium.Path() / name), "the author's") << name;
        // What it made lints clean of the starter and the programs.
        EXPECT_EQ(RunCheck(Quote(medium.Path())).output.find("discmenu"), std::string::npos);
    }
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
    EXPECT_FALSE(fs::exists(medium.Path() / "discmenu/x86_64"));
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
    EXPECT_EQ(RunCheck(Quote(medium.Path())).status, 2) << "before: no starter";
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
    const fs::path program = medium.Path() / ("discmenu/" + MachineName());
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

// Plain ISO 9660 and FAT without long names show the medium's names in upper case, and a
// disc's reader may keep the version ";1" and the "." of a name without an extension.
TEST(Starter, FindsTheProgramAsFileSystemsOf83NamesShowIt)
{
    std::string upper = MachineName();
    for (char& character : upper)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (const std::string& shown : {"DISCMENU/" + upper, "DISCMENU/" + upper + ".;1", "discmenu/" + MachineName() + ".",
                                     "Discmenu/" + MachineName() + ";1"}) {
        SCOPED_TRACE(shown);
        TemporaryFolder medium;
        fs::copy_file(kStarterSource, medium.Path() / "AUTORUN.SH");
        fs::create_directories((medium.Path() / shown).parent_path());
        fs::copy_file("/bin/pwd", medium.Path() / shown);
        const Result result = RunShell("cd / && /bin/sh " + Quote(medium.Path() / "AUTORUN.SH"));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output, fs::canonical(medium.Path()).string() + "\n");
    }
}

// When the medium carries no program for this computer, the starter says what it carries
// instead. On a desktop without the tools that show a message, it says so on standard error.
TEST(Starter, NamesWhatKeepsTheMenuFromStarting)
{
    struct Case {
        std::vector<std::string> files;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"discmenu/discmen0", "discmenu/discmen1"},
         "the medium's file system cut the names of its menu programs short (it shows them as discmen0 discmen1)"},
        {{"DISCMENU/DISCME~1", "DISCMENU/DISCME~2"}, "(it shows them as DISCME~1 DISCME~2)"},
        {{"discmenu/discmenu-aarch64"},
         "under the names of an earlier version (discmenu-aarch64), which this starter does not look for"},
        {{"DISCMENU/RISCV64.;1"}, "; the medium carries its menu only for these: riscv64."},
        {{}, "the medium carries no menu program: the folder discmenu beside autorun.sh is missing or empty."},
    };
    TemporaryFolder tools;
    for (const char* tool : {"/bin/uname", "/usr/bin/tr"})
        fs::create_symlink(fs::canonical(tool), tools.Path() / fs::path(tool).filename());
    for (const Case& problem : cases) {
        SCOPED_TRACE(problem.said);
        TemporaryFolder medium;
        fs::copy_file(kStarterSource, medium.Path() / "autorun.sh");
        for (const std::string& name : problem.files)
            medium.Write(name, "\x7F" "ELF");
        const Result result =
            RunShell("PATH=" + Quote(tools.Path()) + " /bin/sh " + Quote(medium.Path() / "autorun.sh") + " 2>&1");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find("This computer has a processor of the kind " + MachineName()), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find(problem.said), std::string::npos) << result.output;
    }
}

}  // namespace
