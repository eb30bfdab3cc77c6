#include "tests/unit/shell/ShellFixture.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/files/FileContent.h"

namespace fs = std::filesystem;

std::string ShellFixture::MakeFile(const std::string& relative, const std::string& content, fs::perms mode)
{
    const fs::path path = folder_.Write(relative, content);
    fs::permissions(path, mode);
    return path.string();
}

std::string WaitForLine(const std::string& path)
{
    // Started programs run on their own; a generous bound keeps a loaded test machine
    // from failing the test, while a working start writes within milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadFile(path);
        if (!text.empty() && text.back() == '\n') {
            return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

int CountZombieChildren()
{
    const std::string parent = std::to_string(getpid());
    int zombies = 0;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return -1;
    }
    while (const dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the
        // fields are read after its last ")".
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(nameEnd + 1));
        std::string state;
        std::string parentId;
        fields >> state >> parentId;
        if (state == "Z" && parentId == parent) {
            ++zombies;
        }
    }
    closedir(proc);
    return zombies;
}
