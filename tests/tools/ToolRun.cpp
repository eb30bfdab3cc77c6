#include "ToolRun.h"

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

}  // namespace tool_test
