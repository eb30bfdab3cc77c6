#include "tools/TryOut.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/ToolFolders.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitCannotTry = 2;
constexpr const char* kWindowProgram = "discmenu-try-window";

// The package keeps the window program in lib/discmenu; the build tree beside this tool.
fs::path WindowProgram()
{
    if (RunsFromBuildTree())
        return fs::path(DISCMENU_TOOL_BUILD_FOLDER) / kWindowProgram;
    const auto package = PackageLibraryFolder();
    return package ? *package / kWindowProgram : fs::path(kWindowProgram);
}

}  // namespace

int TryOut(const char* language)
{
    const std::string program = WindowProgram().string();
    // Whatever is still buffered belongs before the window's lines.
    std::fflush(stdout);
    std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
    if (language) {
        arguments.push_back(const_cast<char*>("--lang"));
        arguments.push_back(const_cast<char*>(language));
    }
    arguments.push_back(nullptr);
    execv(program.c_str(), arguments.data());
    std::fprintf(stderr, "discmenu-check: --try cannot start its window program %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return kExitCannotTry;
}
