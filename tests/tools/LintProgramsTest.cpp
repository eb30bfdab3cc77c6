// The lint on the starter and the menu programs a medium carries: one per kind of processor,
// each found by the starter under the name the medium's file system shows, and needing only
// what every GTK 3 desktop of the last years has. The programs are small ELF files
// made here with just the linkage each case is about.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ElfBuilder.h"
#include "ToolRun.h"

namespace {

using namespace tool_test;

// The current starter as it stands in the source tree, so the rows that use it follow its changes.
// Rows copy it through a default in ProgramCase, so it must be defined ahead of them.
const std::string kStarter = ReadFile(std::string(DISCMENU_SOURCE_DIR) + "/medium/autorun.sh");

// 62 and 183 are the ELF machine numbers of x86_64 and aarch64. The check has nothing to say about
// programs with PortableLinkage, so these two also serve as the good half of rows that are about
// something else.
const std::string kX86 = BuildElf(PortableLinkage(62));
const std::string kArm = BuildElf(PortableLinkage(183));

// One medium and the full report expected for it. A row that leaves out the last two fields gets
// the current starter under the name autorun.sh.
struct ProgramCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> findings;  // in the order of the report
    std::string summary;
    // 0 with no findings, 1 with warnings alone, 2 as soon as one finding is an error.
    int status;
    std::string starterName = "autorun.sh";  // none when empty
    std::string starter = kStarter;
};

std::vector<ProgramCase> Cases()
{
    // Starts from portable linkage and adds one cause for each of three errors: a libjpeg name
    // that several desktops lack, the C++ runtime, and a symbol from glibc 2.35. The rest of the
    // program draws no finding, so the report must hold exactly these three, in this order.
    ElfDescription desktop = PortableLinkage(62);
    desktop.neededLibraries.insert(desktop.neededLibraries.begin(), {"libjpeg.so.62", "libstdc++.so.6"});
    desktop.imports.push_back({"libstdc++.so.6", "GLIBCXX_3.4.29", {"_ZSt4endl"}});
    // A second, lower version asked of the same library. The report must still give one finding
    // for libstdc++ and name the higher version, GLIBCXX_3.4.29, even though this one is added
    // later.
    desktop.imports.push_back({"libstdc++.so.6", "GLIBCXX_3.4", {"_ZdlPv"}});
    // The symbol name is part of the case: the message repeats it as "(for hypot)".
    desktop.imports.push_back({"libc.so.6", "GLIBC_2.35", {"hypot"}});
    const std::string x86 = "autorun.inf:0: discmenu/x86_64: ";
    // Faults are made from the two good programs. Cutting 100 bytes off the end, or keeping just
    // the first 200, must read as a file the loader cannot use; kX86 under the aarch64 name must
    // be caught by its machine number, 62. A missing program for one processor is a warning while
    // the other is there. Once the starter finds none, one error for the medium gives the cause,
    // with no further warning per processor. Names in a message need not follow the order of
    // writing: discmenu-aarch64 is listed before discmenu-x86_64.
    return {
        {"BothPortable", {{"discmenu/x86_64", kX86}, {"discmenu/aarch64", kArm}}, {},
         "autorun.inf: no problems found", 0},
        {"NoProgramForAarch64", {{"discmenu/x86_64", kX86}},
         {"autorun.inf:0: discmenu/aarch64: warning: the medium has no menu program for aarch64 desktops "
          "(Raspberry Pi OS (64-bit) and ARM laptops), where the starter can only say that the menu cannot start "
          "(scripts/build-medium or discmenu-check --make-medium puts it in)"},
         "autorun.inf: 0 errors, 1 warning", 1},
        {"TheDesktopBuild", {{"discmenu/x86_64", BuildElf(desktop)}, {"discmenu/aarch64", kArm}},
         {x86 + "error: needs libjpeg.so.62, which Ubuntu, Linux Mint, Arch and openSUSE do not have (they ship "
                "libjpeg-turbo as libjpeg.so.8), so it does not start there: link libjpeg in (libjpeg.a; "
                "scripts/build-medium does)",
          x86 + "error: needs the desktop's C++ runtime libstdc++.so.6 (GLIBCXX_3.4.29), so it does not start on "
                "desktops whose runtime is older or missing: link it in with -static-libstdc++ -static-libgcc "
                "(scripts/build-medium does)",
          x86 + "error: needs GLIBC_2.35 (for hypot), so it does not start on desktops with an older glibc: RHEL 9 "
                "and its rebuilds (glibc 2.34) and older; build it against glibc 2.34 or older "
                "(scripts/build-medium does)"},
         "autorun.inf: 3 errors, 0 warnings", 2},
        {"AnotherLibrary",
         {{"discmenu/x86_64", BuildElf({62, {"libc.so.6", "libgtk-4.so.1"}, {}})},
          {"discmenu/aarch64", kArm}},
         {x86 + "error: needs libgtk-4.so.1, which not every GTK 3 desktop has under this name, so it does not start "
                "on desktops without it"},
         "autorun.inf: 1 error, 0 warnings", 2},
        {"SwappedPrograms", {{"discmenu/x86_64", kX86}, {"discmenu/aarch64", kX86}},
         {"autorun.inf:0: discmenu/aarch64: error: is a program for another kind of processor (ELF machine "
          "62), so the menu does not start on aarch64 desktops (Raspberry Pi OS (64-bit) and ARM laptops)"},
         "autorun.inf: 1 error, 0 warnings", 2},
        {"CutShort", {{"discmenu/x86_64", kX86.substr(0, kX86.size() - 100)}, {"discmenu/aarch64", kArm}},
         {x86 + "error: is not a program the loader of x86_64 desktops (PCs and laptops with Intel or AMD processors) "
                "can read, so the menu does not start there"},
         "autorun.inf: 1 error, 0 warnings", 2},
        // Without a program the starter finds, the menu starts nowhere: each cause is named.
        {"TheEarliestLayout", {{"discmenu", kX86}},
         {"autorun.inf:0: discmenu: error: a menu program of the earliest layout, where the starter no longer looks: "
          "it starts the programs in the folder discmenu/, so the starter finds no menu program and the menu starts "
          "on no computer (discmenu-check --make-medium puts them there)"},
         "autorun.inf: 1 error, 0 warnings", 2},
        {"TheEarlierNames", {{"discmenu/discmenu-x86_64", kX86}, {"discmenu/discmenu-aarch64", kArm}},
         {"autorun.inf:0: discmenu/: error: the menu programs have the names an earlier version gave them "
          "(discmenu-aarch64, discmenu-x86_64), where the starter no longer looks and which plain ISO 9660 and FAT "
          "without long names cut, so the starter finds no menu program and the menu starts on no computer: "
          "discmenu-check --make-medium renames them"},
         "autorun.inf: 1 error, 0 warnings", 2},
        // Those names on a plain ISO 9660 disc as fuseiso shows it, and on FAT without long names.
        {"NamesCutByAPlainDisc", {{"discmenu/discmen0", kX86}, {"discmenu/discmen1", kArm}},
         {"autorun.inf:0: discmenu/: error: the medium's file system cut the names of the menu programs to 8.3 names "
          "(it shows discmen0, discmen1), as plain ISO 9660 without Rock Ridge or Joliet and FAT without long names do "
          "with the names earlier versions gave them, so the starter finds no menu program and the menu starts on no "
          "computer: run discmenu-check --make-medium on the folder the medium is made from, which names them "
          "discmenu/x86_64 and the like, names no file system cuts, and make the medium again"},
         "autorun.inf: 1 error, 0 warnings", 2},
        {"NamesCutByFat", {{"DISCMENU/DISCME~1", kArm}, {"DISCMENU/DISCME~2", kX86}},
         {"autorun.inf:0: DISCMENU/: error: the medium's file system cut the names of the menu programs to 8.3 names "
          "(it shows DISCME~1, DISCME~2), as plain ISO 9660 without Rock Ridge or Joliet and FAT without long names do "
          "with the names earlier versions gave them, so the starter finds no menu program and the menu starts on no "
          "computer: run discmenu-check --make-medium on the folder the medium is made from, which names them "
          "discmenu/x86_64 and the like, names no file system cuts, and make the medium again"},
         "autorun.inf: 1 error, 0 warnings", 2},
        {"NoProgramAtAll", {{"discmenu/readme.txt", "the programs come later"}},
         {"autorun.inf:0: discmenu/: error: the medium has no menu program for any kind of processor (x86_64, "
          "aarch64; the folder holds readme.txt), so the starter finds no menu program and the menu starts on no "
          "computer (scripts/build-medium or discmenu-check --make-medium puts them in)"},
         "autorun.inf: 1 error, 0 warnings", 2},
        // The starter of an earlier version looks for the programs under the earlier names only.
        {"AnOlderStarter", {{"discmenu/discmenu-x86_64", kX86}, {"discmenu/discmenu-aarch64", kArm}},
         {"autorun.inf:0: discmenu/: error: the menu programs have the names an earlier version gave them "
          "(discmenu-aarch64, discmenu-x86_64), where the starter no longer looks and which plain ISO 9660 and FAT "
          "without long names cut, so the starter finds no menu program and the menu starts on no computer: "
          "discmenu-check --make-medium renames them",
          "autorun.inf:0: autorun.sh: warning: an older version of discmenu's starter: discmenu-check --make-medium "
          "replaces it with this version's, which finds the programs under the names 8.3 file systems show (plain "
          "ISO 9660, FAT without long names) and says what keeps the menu from starting"},
         "autorun.inf: 1 error, 1 warning", 2, "autorun.sh",
         "#!/bin/sh\n# Starts the discmenu menu of this medium. Desktops run this file\n"
         "exec \"discmenu/discmenu-$(uname -m)\"\n"},
        {"NoStarter", {{"discmenu/x86_64", kX86}, {"discmenu/aarch64", kArm}},
         {"autorun.inf:0: autorun.sh: error: the folder has no starter, so no desktop starts the menu when the medium "
          "is inserted (discmenu-check --make-medium adds it, with the programs)"},
         "autorun.inf: 1 error, 0 warnings", 2, ""},
        {"AStarterInUpperCase", {{"discmenu/x86_64", kX86}, {"discmenu/aarch64", kArm}},
         {"autorun.inf:0: autorun.sh: error: the folder has no starter under a name desktops look for (AUTORUN.SH is "
          "written in another letter case), so no desktop starts the menu when the medium is inserted "
          "(discmenu-check --make-medium adds it, with the programs)"},
         "autorun.inf: 1 error, 0 warnings", 2, "AUTORUN.SH"},
        // The names a file system of 8.3 names shows are the ones the starter finds.
        {"UpperCaseNamesWithTheDiscsVersion", {{"DISCMENU/X86_64.;1", kX86}, {"DISCMENU/AARCH64", kArm}}, {},
         "autorun.inf: no problems found", 0},
        {"UpperCaseNamesOfAFaultyProgram", {{"DISCMENU/X86_64", kX86.substr(0, 200)}, {"DISCMENU/AARCH64", kArm}},
         {"autorun.inf:0: DISCMENU/X86_64: error: is not a program the loader of x86_64 desktops (PCs and laptops "
          "with Intel or AMD processors) can read, so the menu does not start there"},
         "autorun.inf: 1 error, 0 warnings", 2},
    };
}

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ProgramCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ProgramCase& row, std::ostream* out)
{
    *out << row.name;
}

// Holds no state: each row makes a medium of its own, so rows neither depend on their order nor
// see each other's files.
class LintPrograms : public testing::TestWithParam<ProgramCase> {};

TEST_P(LintPrograms, NamesWhatKeepsAProgramFromStartingAndWhere)
{
    const ProgramCase& row = GetParam();
    TemporaryFolder medium;
    // A page 0 whose one item closes the menu gives the check nothing to say about the settings,
    // so what is reported comes from the starter and the programs.
    medium.Write("autorun.inf", "[ZVK-Menu]\nItem[4][0].Caption=Exit\nItem[4][0].Command=exit\n");
    // An empty name means no starter at all, which is a different finding from a starter under a
    // name desktops do not look for.
    if (!row.starterName.empty())
        medium.Write(row.starterName, row.starter);
    for (const auto& [name, content] : row.files)
        medium.Write(name, content);
    const Result result = RunCheck(Quote(medium.Path()));
    std::string expected;
    for (const std::string& finding : row.findings)
        expected += finding + "\n";
    // The output is compared as a whole: an extra finding, a missing one or another order fails
    // the row. With no findings it is the summary line alone.
    EXPECT_EQ(result.output, expected + row.summary + "\n");
    EXPECT_EQ(result.status, row.status);
}

// GoogleTest accepts only letters, digits and underscores in these names, and no duplicates, so a
// new row needs a name that keeps to that.
INSTANTIATE_TEST_SUITE_P(Programs, LintPrograms, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
