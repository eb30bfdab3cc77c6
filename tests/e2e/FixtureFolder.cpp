/*
 * Makes a uniquely named folder under /tmp, fills it on request and deletes it recursively on
 * destruction.
 */
#include "tests/e2e/FixtureFolder.h"

#include <cstdlib>
#include <fstream>

FixtureFolder::FixtureFolder()
{
    char folder[] = "/tmp/discmenu-e2e-medium-XXXXXX";
    // mkdtemp fills in the X's in place; on failure path_ stays empty, which the destructor checks
    // before removing anything.
    if (mkdtemp(folder))
        path_ = folder;
}

FixtureFolder::~FixtureFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void FixtureFolder::Write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path file_path = path_ / name;
    std::error_code ignored;
    std::filesystem::create_directories(file_path.parent_path(), ignored);
    std::ofstream file(file_path, std::ios::binary | std::ios::trunc);
    file << content;
}
