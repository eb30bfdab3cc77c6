#include "tools/Lint.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "platform/system/Files.h"
#include "tools/MediumPrograms.h"
#include "tools/StarterScript.h"

namespace {

bool IsRegularFile(const char* name)
{
    struct stat info;
    return stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

// Only discmenu's own starter is known to start the programs in discmenu/; another one is
// its author's.
bool IsOwnStarter(const char* name)
{
    const auto bytes = ReadRegularFile(name, StarterScript().size());
    return bytes && bytes->size() == StarterScript().size() &&
           std::memcmp(bytes->data(), StarterScript().data(), bytes->size()) == 0;
}

// The name the folder lists for a starter's name: the name itself, one in another letter
// case (AUTORUN.SH, as FAT without long names shows it), or none. A file system may find a
// name in any case, but a desktop's autorun prompt compares the names listed.
std::string ListedName(const char* name)
{
    std::string listed;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
    while (directory) {
        const dirent* entry = readdir(directory.get());
        if (!entry || std::strcmp(entry->d_name, name) == 0)
            return entry ? name : listed;
        if (listed.empty() && WrittenName(entry->d_name) == name && IsRegularFile(entry->d_name))
            listed = entry->d_name;
    }
    return listed;
}

}  // namespace

void CheckStarter(FindingList& findings)
{
    // Desktops look for these names exactly as written.
    const bool programFolder = FindMediumProgramFolder("").has_value();
    for (const char* name : kStarterNames) {
        if (!IsRegularFile(name))
            continue;
        if (const std::string listed = ListedName(name); listed != name)
            findings.Add(Severity::Warning, 0, listed,
                         "the medium shows its starter in upper case, as FAT without long names and a reader that "
                         "ignores the lower-case mark of an 8.3 name do, and a desktop's autorun prompt looks for " +
                             std::string(name) + " as written, so it does not offer to start the menu; started by "
                             "hand (sh " + listed + ") it starts");
        if (!IsOwnStarter(name) && IsDiscmenuStarter(name))
            findings.Add(Severity::Warning, 0, name,
                         "an older version of discmenu's starter: discmenu-check --make-medium replaces it with this "
                         "version's, which finds the programs under the names 8.3 file systems show (plain ISO 9660, "
                         "FAT without long names) and says what keeps the menu from starting");
        // Another starter may start a menu of its own; ours needs the programs.
        if (IsDiscmenuStarter(name) || programFolder)
            CheckPrograms(findings);
        return;
    }
    std::string other;
    for (const char* name : kStarterNames) {
        if (other.empty())
            other = ListedName(name);
    }
    findings.Add(Severity::Error, 0, "autorun.sh",
                 (other.empty() ? "the folder has no starter"
                                : "the folder has no starter under a name desktops look for (" + other +
                                      " is written in another letter case)") +
                     ", so no desktop starts the menu when the medium is inserted (discmenu-check --make-medium adds "
                     "it, with the programs)");
    if (programFolder)
        CheckPrograms(findings);
}
