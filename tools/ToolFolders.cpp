/*
 * Finds the running executable through Linux's /proc link and derives from its path both the
 * package's library folder and whether this is the build tree.
 */
#include "tools/ToolFolders.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> OwnFile()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return self;
}

}  // namespace

std::optional<fs::path> PackageLibraryFolder()
{
    const auto self = OwnFile();
    if (!self)
        return std::nullopt;
    // From /usr/bin/tool, the two steps up give /usr, hence /usr/lib/discmenu.
    return self->parent_path().parent_path() / "lib" / "discmenu";
}

bool RunsFromBuildTree()
{
    const auto self = OwnFile();
    return self && self->parent_path() == DISCMENU_TOOL_BUILD_FOLDER;
}
