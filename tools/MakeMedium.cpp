#include "tools/MakeMedium.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/system/Files.h"
#include "tools/StarterScript.h"

namespace {

namespace fs = std::filesystem;

// No discmenu build comes near this, sanitizers and debug information included.
constexpr std::size_t kLargestProgram = std::size_t{1} << 30;

// Installed, discmenu lies beside discmenu-check; in a build tree, in app/ beside tools/.
std::optional<fs::path> FindMenuProgram()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    for (const fs::path& candidate : {self.parent_path() / "discmenu", self.parent_path().parent_path() / "app" / "discmenu"}) {
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

bool SameContent(const fs::path& file, std::span<const std::byte> content)
{
    const auto existing = ReadRegularFile(file.string(), content.size());
    return existing && existing->size() == content.size() &&
           (content.empty() || std::memcmp(existing->data(), content.data(), content.size()) == 0);
}

// Writes the whole file under a temporary name first, so that a medium folder never holds
// half a program; the mode may not stick on a FAT folder, which the starter allows for.
bool WriteReplacing(const fs::path& target, std::span<const std::byte> content, mode_t mode)
{
    std::string temporary = (target.parent_path() / ".discmenu-XXXXXX").string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = write(descriptor, content.data() + written, content.size() - written);
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    fchmod(descriptor, mode);
    const bool complete = written == content.size() && close(descriptor) == 0;
    if (!complete || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool PutProgram(const fs::path& folder)
{
    const auto program = FindMenuProgram();
    if (!program) {
        std::fprintf(stderr, "discmenu-check: cannot find the discmenu program beside this tool\n");
        return false;
    }
    const auto content = ReadRegularFile(program->string(), kLargestProgram);
    if (!content) {
        std::fprintf(stderr, "discmenu-check: cannot read %s\n", program->c_str());
        return false;
    }
    const fs::path target = folder / "discmenu";
    std::error_code error;
    const bool existed = fs::exists(fs::symlink_status(target, error));
    if (existed && SameContent(target, *content)) {
        std::printf("%s is up to date\n", target.c_str());
        return true;
    }
    if (fs::is_directory(target, error) || !WriteReplacing(target, *content, 0755)) {
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", target.c_str());
        return false;
    }
    std::printf("%s %s from %s\n", existed ? "replaced" : "wrote", target.c_str(), program->c_str());
    return true;
}

bool PutStarter(const fs::path& folder)
{
    const std::string_view script = StarterScript();
    const std::span<const std::byte> content(reinterpret_cast<const std::byte*>(script.data()), script.size());
    const fs::path target = folder / "autorun.sh";
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
        if (SameContent(target, content)) {
            std::printf("%s is up to date\n", target.c_str());
            return true;
        }
        std::fprintf(stderr,
                     "discmenu-check: %s is not discmenu's starter and was left as it is; remove it to get the "
                     "starter, or make it start ./discmenu itself\n",
                     target.c_str());
        return false;
    }
    if (!WriteReplacing(target, content, 0755)) {
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", target.c_str());
        return false;
    }
    std::printf("wrote %s\n", target.c_str());
    return true;
}

}  // namespace

int MakeMedium(const std::string& folder)
{
    const fs::path root(folder);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::fprintf(stderr, "discmenu-check: %s is not a folder\n", folder.c_str());
        return 1;
    }
    const bool program = PutProgram(root);
    const bool starter = PutStarter(root);
    // Desktops run the first of these names they find, so an earlier one hides autorun.sh.
    for (const char* name : kStarterNames) {
        if (std::string_view(name) != "autorun.sh" && fs::exists(fs::symlink_status(root / name, error)))
            std::printf("note: %s exists, and desktops run it instead of autorun.sh\n", (root / name).c_str());
    }
    if (!FileExists((root / "autorun.inf").string()))
        std::printf("note: %s has no autorun.inf yet\n", root.c_str());
    return program && starter ? 0 : 1;
}
