#pragma once

#include <filesystem>
#include <string>

#include "tests/support/files/FileContent.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/PngFile.h"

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

// discmenu-check as the package installs it: in bin/ beside the desktop build, with small
// stand-ins for the portable menu programs (which the lint finds portable) in lib/discmenu,
// or without them.
class InstalledTool {
public:
    explicit InstalledTool(bool withPrograms);
    // Runs it with the arguments (already shell-quoted); the output holds standard error too.
    Result Run(const std::string& arguments) const;
    // The stand-in for the program of an architecture (x86_64, aarch64).
    static std::string Program(const std::string& architecture);

private:
    TemporaryFolder root_{"installed"};
};

}  // namespace tool_test
