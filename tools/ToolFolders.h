#pragma once

#include <filesystem>
#include <optional>

// Where this tool finds what the package installs beside it: lib/discmenu next to the bin/
// it runs from. None when the tool cannot tell where it runs from.
std::optional<std::filesystem::path> PackageLibraryFolder();

// Whether this tool runs from the build tree it was built in, where what it needs lies
// elsewhere than in a package.
bool RunsFromBuildTree();
