#pragma once

#include <filesystem>
#include <string_view>

#include "tests/support/files/TemporaryFolder.h"

// A temporary folder that is the process's current directory while it lives, the way the
// menu runs in the root of its medium; the directory before it comes back at the end.
class WorkingFolder : public TemporaryFolder {
public:
    explicit WorkingFolder(std::string_view purpose = "medium", const std::filesystem::path& parent = {});
    ~WorkingFolder();

private:
    std::filesystem::path previous_;
};
