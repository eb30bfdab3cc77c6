#include "tools/Lint.h"

#include <sys/stat.h>

#include <cstring>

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

}  // namespace

void CheckStarter(FindingList& findings)
{
    // Desktops look for these names exactly as written: an AUTORUN.SH is not found.
    struct stat folder;
    const bool programFolder = stat(kMediumProgramFolder, &folder) == 0 && S_ISDIR(folder.st_mode);
    for (const char* name : kStarterNames) {
        if (IsRegularFile(name)) {
            // Another starter may start a menu of its own; ours needs the programs.
            if (IsOwnStarter(name) || programFolder)
                CheckPrograms(findings);
            return;
        }
    }
    findings.Add(Severity::Warning, 0, "autorun.sh",
                 "the folder has no starter, so a desktop will not offer to start the menu when the medium is "
                 "inserted (discmenu-check --make-medium adds it, with the programs)");
    if (programFolder)
        CheckPrograms(findings);
}
