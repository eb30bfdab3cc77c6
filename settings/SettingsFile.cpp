/*
 * Has ResolvePathIn look up autorun.inf in the given folder.
 */
#include "settings/SettingsFile.h"

#include "platform/system/Files.h"

namespace settings {

std::string SettingsFilePath(const std::string& folder)
{
    return ResolvePathIn(folder, "autorun.inf");
}

}  // namespace settings
