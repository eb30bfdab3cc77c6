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

// A starter under another letter case (AUTORUN.SH), as an author's file system that keeps
// case may hold it: a desktop looks for the name as written.
std::string StarterInAnotherCase()
{
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("."), closedir);
    if (!directory)
        return {};
    while (const dirent* entry = readdir(directory.get())) {
        for (const char* name : kStarterNames) {
            if (WrittenName(entry->d_name) == name && IsRegularFile(entry->d_name))
                return entry->d_name;
        }
    }
    return {};
}

}  // namespace

void CheckStarter(FindingList& findings)
{
    // Desktops look for these names exactly as written.
    const bool programFolder = FindMediumProgramFolder("").has_value();
    for (const char* name : kStarterNames) {
        if (!IsRegularFile(name))
            continue;
        if (!IsOwnStarter(name) && IsDiscmenuStarter(name))
            findings.Add(Severity::Error, 0, name,
                         "an older version of discmenu's starter, which does not start the programs discmenu-check "
                         "--make-medium puts on media now, nor any where the medium's file system shows 8.3 names "
                         "(plain ISO 9660, FAT without long names): discmenu-check --make-medium replaces it");
        // Another starter may start a menu of its own; ours needs the programs.
        if (IsDiscmenuStarter(name) || programFolder)
            CheckPrograms(findings);
        return;
    }
    const std::string other = StarterInAnotherCase();
    findings.Add(Severity::Error, 0, "autorun.sh",
                 (other.empty() ? "the folder has no starter"
                                : "the folder has no starter under a name desktops look for (" + other +
                                      " is written in another letter case)") +
                     ", so no desktop starts the menu when the medium is inserted (discmenu-check --make-medium adds "
                     "it, with the programs)");
    if (programFolder)
        CheckPrograms(findings);
}
