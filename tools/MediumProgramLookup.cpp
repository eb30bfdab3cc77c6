#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "tools/MediumPrograms.h"

namespace {

// The first entry of `folder` of this kind whose written name is `name`. A case-sensitive
// file system may show two that differ in case; either is the one a starter takes.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name, mode_t kind)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!directory)
        return std::nullopt;
    while (const dirent* entry = readdir(directory.get())) {
        if (WrittenName(entry->d_name) != name)
            continue;
        const std::string path = folder.empty() ? entry->d_name : folder + "/" + entry->d_name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind)
            return path;
    }
    return std::nullopt;
}

}  // namespace

std::string WrittenName(std::string shown)
{
    std::transform(shown.begin(), shown.end(), shown.begin(),
                   [](char character) { return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character; });
    if (shown.size() > 2 && shown.ends_with(";1"))
        shown.resize(shown.size() - 2);
    if (shown.size() > 1 && shown.ends_with('.'))
        shown.pop_back();
    return shown;
}

std::optional<std::string> FindMediumProgramFolder(const std::string& root)
{
    return FindEntry(root, kMediumProgramFolder, S_IFDIR);
}

std::optional<std::string> FindMediumProgram(const std::string& root, const MediumProgram& program)
{
    const auto folder = FindMediumProgramFolder(root);
    return folder ? FindEntry(*folder, program.architecture, S_IFREG) : std::nullopt;
}
