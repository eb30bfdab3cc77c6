#include "tests/support/files/WorkingFolder.h"

WorkingFolder::WorkingFolder(std::string_view purpose, const std::filesystem::path& parent)
    : TemporaryFolder(purpose, parent), previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(Path());
}

WorkingFolder::~WorkingFolder()
{
    // Before the folder goes, so the process is never left in a removed directory.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}
