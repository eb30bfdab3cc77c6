/*
 * Compares names from the settings file with what the medium, the current directory, holds.
 * ResolvePath looks up the entry; setting its result against the name merely joined to the
 * directory shows whether a conversion was needed. For a name that finds nothing, the tree is
 * walked to collect candidates for a similar one.
 */
#include "tools/NameMatch.h"

#include <algorithm>
#include <filesystem>

#include "platform/system/Files.h"
#include "tools/KnownKeys.h"

namespace {

// A disc may carry tens of thousands of files; a suggestion is worth only a short look.
constexpr std::size_t kEntriesLookedAt = 20000;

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
    // The folder ends in a slash here, so /media/cd is not taken for the start of /media/cd2/a; a
    // path outside the medium is returned whole.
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
    // For menu\a.bmp, a result ending in menu/a.bmp needed only the slashes changed; one ending in
    // Menu/A.bmp needed letter case ignored as well.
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

std::optional<std::string> NearestOnMedium(const std::string& name)
{
    namespace fs = std::filesystem;
    const bool backslashes = name.find('\\') != std::string::npos;
    std::vector<std::string> names;
    std::error_code error;
    fs::recursive_directory_iterator entry(".", fs::directory_options::skip_permission_denied, error);
    // An error ends the walk early, and the names gathered so far are still compared.
    for (; !error && entry != fs::recursive_directory_iterator() && names.size() < kEntriesLookedAt;
         entry.increment(error)) {
        std::string relative = entry->path().lexically_relative(".").generic_string();
        // Separators are made alike so that they do not count as edits: menu\buton.bmp is then one
        // letter away from menu\button.bmp.
        if (backslashes)
            std::replace(relative.begin(), relative.end(), '/', '\\');
        names.push_back(std::move(relative));
    }
    return NearestName(name, names);
}
