/*
 * Starts discmenu-check through a shell and hands back its exit status and output. RunCheck and
 * InstalledTool::Run build the command line and RunShell runs it; the first discards standard
 * error, the second merges it into the output. InstalledTool lays the programs out in a temporary
 * folder beforehand.
 */
#include "ToolRun.h"

#include "ElfBuilder.h"

#include <sys/wait.h>

#include <cstdio>

namespace tool_test {

namespace fs = std::filesystem;

Result RunShell(const std::string& command)
{
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, count);
    const int status = pclose(pipe);
    // A program ended by a signal has no exit status and reports -1, the same as a pipe that could
    // not be opened.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Result RunCheck(const std::string& arguments)
{
    return RunShell(std::string(DISCMENU_CHECK) + " " + arguments + " 2>/dev/null");
}

std::string Quote(const fs::path& path)
{
    return "'" + path.string() + "'";
}

InstalledTool::InstalledTool(bool withPrograms)
{
    fs::create_directories(root_.Path() / "bin");
    fs::copy_file(DISCMENU_CHECK, root_.Path() / "bin/discmenu-check");
    fs::copy_file(DISCMENU_PROGRAM, root_.Path() / "bin/discmenu");
    if (withPrograms) {
        for (const char* architecture : {"x86_64", "aarch64"})
            root_.Write(std::string("lib/discmenu/discmenu-") + architecture, Program(architecture));
    }
}

Result InstalledTool::Run(const std::string& arguments) const
{
    return RunShell(Quote(root_.Path() / "bin/discmenu-check") + " " + arguments + " 2>&1");
}

std::string InstalledTool::Program(const std::string& architecture)
{
    return BuildElf(PortableLinkage(architecture == "aarch64" ? 183 : 62));
}

}  // namespace tool_test
