#include "tools/NameMatch.h"

#include <algorithm>
#include <filesystem>

#include "platform/system/Files.h"

namespace {

std::string JoinedAsWritten(const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return name;
    std::string folder = GetCurrentDir();
    if (folder.back() != '/')
        folder += '/';
    return folder + name;
}

std::string RelativeToMedium(const std::string& path)
{
    std::string folder = GetCurrentDir();
    if (folder.back() != '/')
        folder += '/';
    return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
}

}  // namespace

std::optional<std::string> ConvertedNameNote(const std::string& name)
{
    const std::string resolved = ResolvePath(name);
    if (resolved == JoinedAsWritten(name))
        return std::nullopt;
    std::string slashes = name;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    const std::string found = RelativeToMedium(resolved);
    if (resolved == JoinedAsWritten(slashes))
        return "found as " + found + " by reading \\ as /: fine for discmenu, which does so on every name";
    return "found as " + found + " only by ignoring letter case: fine for discmenu, but a program that opens the "
           "name as written will not find it";
}

std::optional<std::string> FoundOnMedium(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    const std::string resolved = ResolvePath(name);
    std::error_code error;
    if (!std::filesystem::exists(resolved, error))
        return std::nullopt;
    return RelativeToMedium(resolved);
}
