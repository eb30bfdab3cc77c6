#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files/FileContent.h"
#include "tests/support/files/TemporaryFolder.h"

// Running discmenu-check on media folders the tests make themselves.
namespace tool_test {

struct Result {
    int status = -1;
    std::string output;  // standard output only
};

// Runs discmenu-check with the arguments (already shell-quoted) and collects its output.
Result RunCheck(const std::string& arguments);
// Runs a shell command line and collects its standard output.
Result RunShell(const std::string& command);

// The path in single quotes, for a shell command line.
std::string Quote(const std::filesystem::path& path);

// The pixels of a PNG file as 0x00RRGGBB; empty, with a size of 0 x 0, when it can't be read.
std::vector<std::uint32_t> ReadPng(const std::filesystem::path& path, int& width, int& height);

}  // namespace tool_test
