/*
 * Finds out whether the menu programs on a medium can start on the desktops they are meant for,
 * and adds a finding for what prevents it. CheckPrograms looks up each entry of MediumPrograms();
 * a program it finds goes to CheckProgram, which reads the ELF linkage and compares machine,
 * needed libraries and glibc versions with the tables at the top. Programs not found become
 * warnings as long as another one is there. With none at all, ReportNoProgram goes by the file
 * names in the folder instead and adds a single error with the cause they point to.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Files.h"
#include "tools/ElfLinkage.h"
#include "tools/Lint.h"
#include "tools/MediumPrograms.h"

namespace {

// The libraries that every GTK 3 desktop has under exactly these names. glibc's own parts
// (the loader, libpthread, libdl, librt) come with libc wherever it is; ATK and its bridge
// come with GTK 3.
constexpr std::string_view kEveryDesktopHas[] = {
    "libc.so.6", "libm.so.6", "libpthread.so.0", "libdl.so.2", "librt.so.1", "ld-linux-x86-64.so.2",
    "ld-linux-aarch64.so.1", "libgdk-3.so.0", "libgio-2.0.so.0", "libgobject-2.0.so.0", "libglib-2.0.so.0",
    "libgmodule-2.0.so.0", "libpango-1.0.so.0", "libpangocairo-1.0.so.0", "libcairo.so.2", "libpng16.so.16",
    "libatk-1.0.so.0", "libatk-bridge-2.0.so.0",
};

// A program runs on the glibc it was built against and on every later one. These are the
// oldest desktops still in use, by the glibc they have: a program needing 2.35 does not
// start on the first.
struct GlibcRelease {
    // The x of glibc 2.x, compared with the number GlibcMinor takes from a symbol version.
    int minor;
    // Goes into the finding's text as it stands, followed by the glibc version in brackets.
    const char* desktops;
};
// The desktops appear in the message in the order of these rows. For that list not to come out
// empty, one row needs a minor number no higher than kNewestPortableGlibc.
constexpr GlibcRelease kGlibcReleases[] = {
    {34, "RHEL 9 and its rebuilds"},
    {35, "Ubuntu 22.04"},
    {36, "Debian 12"},
};
// The highest minor number that passes: a need for GLIBC_2.34 is accepted, one for GLIBC_2.35 is
// an error. The advice on what to build against uses it too.
constexpr int kNewestPortableGlibc = 34;

// stat follows symbolic links, so a link to a regular file counts as one; a name that cannot be
// looked up does not.
bool IsRegularFile(const std::string& name)
{
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The numbers of a symbol version, GLIBCXX_3.4.29 -> 3 4 29, for comparing versions.
std::vector<int> VersionNumbers(const std::string& version)
{
    std::vector<int> numbers;
    bool inNumber = false;
    // Reading begins at the first underscore, so digits before it do not count. Without an
    // underscore find gives npos, min turns that into the size, and the empty rest yields no
    // numbers.
    for (const char character : version.substr(std::min(version.find('_'), version.size()))) {
        if (character < '0' || character > '9') {
            inNumber = false;
            continue;
        }
        // The first digit after another character opens a new number; the digits that follow
        // extend it.
        if (!inNumber)
            numbers.push_back(0);
        inNumber = true;
        // The cap keeps a long run of digits from overflowing: the largest value computed is 99999
        // * 10 + 9, which an int holds.
        numbers.back() = std::min(numbers.back() * 10 + (character - '0'), 99999);
    }
    return numbers;
}

// The minor number of a GLIBC_2.x version; none for other versions.
std::optional<int> GlibcMinor(const std::string& version)
{
    const std::vector<int> numbers = VersionNumbers(version);
    // GLIBC_2.35 gives 35 and GLIBC_2.2.5 gives 2. GLIBCXX_3.4.29 fails the prefix test, and
    // GLIBC_PRIVATE fails because it has no numbers.
    if (version.rfind("GLIBC_", 0) != 0 || numbers.size() < 2 || numbers[0] != 2)
        return std::nullopt;
    return numbers[1];
}

// Names at most three symbols and marks the rest with an ellipsis, so a need with hundreds of
// symbols still makes a readable finding.
std::string SomeOf(const std::vector<std::string>& symbols)
{
    std::string list;
    for (std::size_t index = 0; index < symbols.size() && index < 3; ++index)
        list += (index ? ", " : "") + symbols[index];
    if (symbols.size() > 3)
        list += ", ...";
    return list;
}

// The newest version the program needs from a library: the one a desktop must have.
std::string NewestVersionFrom(const ElfLinkage& linkage, const std::string& library)
{
    std::string newest;
    for (const auto& need : linkage.versionNeeds) {
        // The number lists are compared from the left, so 3.4.29 is newer than 3.4.9, where
        // comparing the text would say the opposite. Of equal versions the first one met stays.
        if (need.library == library && (newest.empty() || VersionNumbers(need.version) > VersionNumbers(newest)))
            newest = need.version;
    }
    return newest;
}

// Expects a library that is not in kEveryDesktopHas, as CheckProgram has made sure. Libraries with
// a known remedy get their own text; the rest fall through to the general one at the end.
std::string WhyNotEveryDesktop(const ElfLinkage& linkage, const std::string& library)
{
    if (library == "libjpeg.so.62")
        return "needs libjpeg.so.62, which Ubuntu, Linux Mint, Arch and openSUSE do not have (they ship libjpeg-turbo "
               "as libjpeg.so.8), so it does not start there: link libjpeg in (libjpeg.a; scripts/build-medium does)";
    if (library == "libjpeg.so.8")
        return "needs libjpeg.so.8, which Debian and Fedora do not have (they ship libjpeg-turbo as libjpeg.so.62), so "
               "it does not start there: link libjpeg in (scripts/build-medium does)";
    if (library == "libstdc++.so.6" || library == "libgcc_s.so.1") {
        // Empty when the program asks for no particular version of this library; the brackets are
        // then left out of the message.
        const std::string newest = NewestVersionFrom(linkage, library);
        return "needs the desktop's C++ runtime " + library + (newest.empty() ? "" : " (" + newest + ")") +
               ", so it does not start on desktops whose runtime is older or missing: link it in with "
               "-static-libstdc++ -static-libgcc (scripts/build-medium does)";
    }
    return "needs " + library + ", which not every GTK 3 desktop has under this name, so it does not start on "
           "desktops without it";
}

// Adds one finding for each version above the limit, so needs for GLIBC_2.35 and GLIBC_2.36 give
// two, each with its own symbols and desktops. The version's name decides, not the library it is
// needed from.
void CheckGlibcVersions(const ElfLinkage& linkage, const std::string& subject, FindingList& findings)
{
    for (const auto& need : linkage.versionNeeds) {
        const auto minor = GlibcMinor(need.version);
        if (!minor || *minor <= kNewestPortableGlibc)
            continue;
        std::string desktops;
        for (const GlibcRelease& release : kGlibcReleases) {
            // Picks the desktops whose glibc is too old: for GLIBC_2.36 the rows 34 and 35, for
            // GLIBC_2.35 just the row 34.
            if (release.minor < *minor)
                desktops += (desktops.empty() ? "" : ", ") + std::string(release.desktops) + " (glibc 2." +
                            std::to_string(release.minor) + ")";
        }
        findings.Add(Severity::Error, 0, subject,
                     "needs " + need.version + (need.symbols.empty() ? "" : " (for " + SomeOf(need.symbols) + ")") +
                         ", so it does not start on desktops with an older glibc: " + desktops +
                         " and older; build it against glibc 2." + std::to_string(kNewestPortableGlibc) +
                         " or older (scripts/build-medium does)");
    }
}

void CheckProgram(const MediumProgram& program, const std::string& subject, FindingList& findings)
{
    const std::string who = std::string(program.architecture) + " desktops (" + program.desktops + ")";
    const auto bytes = ReadRegularFile(subject, kMaxMediumFileBytes);
    // A file that cannot be read and bytes that are no readable ELF program both end as an empty
    // linkage and share one message.
    const auto linkage = bytes ? ReadElfLinkage(*bytes) : std::nullopt;
    if (!linkage) {
        findings.Add(Severity::Error, 0, subject,
                     "is not a program the loader of " + who + " can read, so the menu does not start there");
        return;
    }
    // What a program for another processor needs says nothing about these desktops, so its
    // libraries and versions are not looked at.
    if (linkage->machine != program.elfMachine) {
        findings.Add(Severity::Error, 0, subject,
                     "is a program for another kind of processor (ELF machine " + std::to_string(linkage->machine) +
                         "), so the menu does not start on " + who);
        return;
    }
    // Names are compared whole, so a listed library under another version number is reported as
    // well.
    for (const std::string& library : linkage->neededLibraries) {
        if (std::find(std::begin(kEveryDesktopHas), std::end(kEveryDesktopHas), library) == std::end(kEveryDesktopHas))
            findings.Add(Severity::Error, 0, subject, WhyNotEveryDesktop(*linkage, library));
    }
    CheckGlibcVersions(*linkage, subject, findings);
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The files of the programs' folder, by what they are: the programs under the names an
// earlier version gave them, names that the medium's file system cut to 8.3 (discmen0 on
// plain ISO 9660, DISCME~1 on FAT without long names), and anything else.
struct FolderFiles {
    // The names are kept as the folder lists them, sorted, and a file goes into just one of the
    // lists.
    std::vector<std::string> earlier, cut, other;
};

FolderFiles ReadFolder(const std::string& folder)
{
    FolderFiles files;
    // A folder that cannot be opened gives a null pointer: the loop is skipped, closedir is not
    // called and the lists stay empty.
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), closedir);
    while (directory) {
        const dirent* entry = readdir(directory.get());
        if (!entry)
            break;
        if (!IsRegularFile(folder + "/" + entry->d_name))
            continue;
        // The tests look at the name WrittenName gives, while the lists take the listed name, so
        // that the finding shows what is seen in the folder.
        const std::string name = WrittenName(entry->d_name);
        // The order of the tests matters: an earlier version's name begins with discme too, and
        // would count as cut if it were not taken out first.
        if (name.starts_with(kMediumProgramFolder + std::string("-")))
            files.earlier.push_back(entry->d_name);
        else if (name.find('~') != std::string::npos || name.starts_with("discme"))
            files.cut.push_back(entry->d_name);
        else
            files.other.push_back(entry->d_name);
    }
    // readdir promises no order; sorting keeps the finding's text the same from run to run.
    for (auto* list : {&files.earlier, &files.cut, &files.other})
        std::sort(list->begin(), list->end());
    return files;
}

// Why the medium carries no program the starter finds, which keeps the menu from starting
// on any computer.
void ReportNoProgram(FindingList& findings)
{
    std::string architectures;
    for (const MediumProgram& program : MediumPrograms())
        architectures += (architectures.empty() ? "" : ", ") + std::string(program.architecture);
    const std::string starts = "so the starter finds no menu program and the menu starts on no computer";
    // A regular file of this name leaves no room for a folder of the same name, so there is
    // nothing further to look into.
    if (IsRegularFile(kMediumProgramFolder)) {
        findings.Add(Severity::Error, 0, kMediumProgramFolder,
                     "a menu program of the earliest layout, where the starter no longer looks: it starts the "
                     "programs in the folder discmenu/, " + starts + " (discmenu-check --make-medium puts them there)");
        return;
    }
    const auto folder = FindMediumProgramFolder("");
    // Without a folder the lists are empty, so the last branch below reports it, under the name
    // the folder should have.
    const FolderFiles files = folder ? ReadFolder(*folder) : FolderFiles{};
    const std::string subject = (folder ? *folder : std::string(kMediumProgramFolder)) + "/";
    // The first branch that applies decides: cut names come before an earlier version's names, and
    // other files are mentioned just in the last branch.
    if (!files.cut.empty()) {
        findings.Add(Severity::Error, 0, subject,
                     "the medium's file system cut the names of the menu programs to 8.3 names (it shows " +
                         Listed(files.cut) + "), as plain ISO 9660 without Rock Ridge or Joliet and FAT without "
                         "long names do with the names earlier versions gave them, " + starts +
                         ": run discmenu-check --make-medium on the folder the medium is made from, which names them "
                         "discmenu/x86_64 and the like, names no file system cuts, and make the medium again");
    } else if (!files.earlier.empty()) {
        findings.Add(Severity::Error, 0, subject,
                     "the menu programs have the names an earlier version gave them (" + Listed(files.earlier) +
                         "), where the starter no longer looks and which plain ISO 9660 and FAT without long names "
                         "cut, " + starts + ": discmenu-check --make-medium renames them");
    } else {
        findings.Add(Severity::Error, 0, subject,
                     "the medium has no menu program for any kind of processor (" + architectures +
                         (files.other.empty() ? "" : "; the folder holds " + Listed(files.other)) + "), " + starts +
                         " (scripts/build-medium or discmenu-check --make-medium puts them in)");
    }
}

}  // namespace

void CheckPrograms(FindingList& findings)
{
    // Held back until the loop is over, because a gap is worth its own warning only if some other
    // program is there. The pointers refer to entries of MediumPrograms(), which must outlive the
    // loop.
    std::vector<const MediumProgram*> missing;
    bool any = false;
    for (const MediumProgram& program : MediumPrograms()) {
        if (const auto path = FindMediumProgram("", program)) {
            any = true;
            CheckProgram(program, *path, findings);
        } else {
            missing.push_back(&program);
        }
    }
    // One error for the whole medium takes the place of a warning for each kind of desktop.
    if (!any) {
        ReportNoProgram(findings);
        return;
    }
    for (const MediumProgram* program : missing)
        findings.Add(Severity::Warning, 0, MediumProgramPath(*program),
                     "the medium has no menu program for " + std::string(program->architecture) + " desktops (" +
                         program->desktops +
                         "), where the starter can only say that the menu cannot start (scripts/build-medium or "
                         "discmenu-check --make-medium puts it in)");
}
