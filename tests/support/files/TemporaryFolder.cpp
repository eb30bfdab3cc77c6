/*
 * Makes a uniquely named folder, fills it through WriteFile and removes it on destruction. Both
 * Write overloads resolve names against the folder's canonical path.
 */
#include "tests/support/files/TemporaryFolder.h"

#include <stdlib.h>

#include <stdexcept>

#include "tests/support/files/FileContent.h"

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view purpose, const fs::path& parent)
{
    const fs::path under = parent.empty() ? fs::temp_directory_path() : parent;
    std::string pattern = (under / ("discmenu-" + std::string(purpose) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder under " + under.string());
    path_ = fs::canonical(pattern);
}

TemporaryFolder::~TemporaryFolder()
{
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TemporaryFolder::Write(const std::string& relative, std::string_view bytes) const
{
    const fs::path path = At(relative);
    WriteFile(path, bytes);
    return path;
}

fs::path TemporaryFolder::Write(const std::string& relative, std::span<const std::byte> bytes) const
{
    return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
