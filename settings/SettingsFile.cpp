#include "settings/SettingsFile.h"

#include "platform/system/Files.h"

namespace settings {

std::string SettingsFilePath()
{
    std::string directory = GetCurrentDir();
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return ResolvePath(directory + "autorun.inf");
}

std::optional<std::string> SettingsFileName()
{
    const std::string path = SettingsFilePath();
    if (!FileExists(path))
        return std::nullopt;
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace settings
