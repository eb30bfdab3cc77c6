#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files/WorkingFolder.h"

// A fresh folder that is the current directory for the length of one test, with helpers
// to lay out a medium in it and to watch what the started programs left behind.
class ShellFixture : public testing::Test {
protected:
    // Writes `content` to `relative` (folders made as needed) with the permission bits
    // `mode`, and returns its absolute path.
    std::string MakeFile(const std::string& relative, const std::string& content, std::filesystem::perms mode);
    std::string At(const std::string& relative) const { return root_ + "/" + relative; }

    WorkingFolder folder_{"shell"};
    const std::string root_ = folder_.Path().string();
};

// The content of a file once a started program has written it, waiting up to a few
// seconds for it to appear and be complete (ending in a newline); empty when it never did.
std::string WaitForLine(const std::string& path);

// The number of children of this process that have ended but were not reaped.
int CountZombieChildren();
