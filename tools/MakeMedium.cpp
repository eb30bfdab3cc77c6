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

#include "platform/shell/ElfProgram.h"
#include "platform/shell/FileStart.h"
#include "platform/system/Files.h"
#include "tools/MediumPrograms.h"
#include "tools/StarterScript.h"
#include "tools/ToolFolders.h"

namespace {

namespace fs = std::filesystem;

// Where the portable menu programs are: the package keeps them in lib/discmenu beside the
// bin/ of this tool; in the build tree of this tool, scripts/build-medium leaves them in the
// source tree. The desktop build (discmenu itself) is never taken: it runs only on
// desktops like the one it was built on.
std::vector<fs::path> ProgramFolders()
{
    const auto package = PackageLibraryFolder();
    if (!package)
        return {};
    std::vector<fs::path> folders = {*package};
    if (RunsFromBuildTree())
        folders.emplace_back(DISCMENU_PORTABLE_PROGRAMS);
    return folders;
}

std::optional<fs::path> FindProgram(const MediumProgram& program)
{
    std::error_code error;
    for (const fs::path& folder : ProgramFolders()) {
        if (fs::is_regular_file(folder / PortableProgramName(program), error))
            return folder / PortableProgramName(program);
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

// Whether `path` holds a program, which an earlier version of this tool put there: any
// other file of that name is the author's, and is left alone.
bool IsProgram(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return false;
    const auto start = ReadFileStart(path.string(), 4);
    return start && IsElfProgram(*start);
}

bool RemoveEarlierProgram(const fs::path& path, const char* what)
{
    std::error_code error;
    if (!fs::remove(path, error))
        return false;
    std::printf("removed %s, %s\n", path.c_str(), what);
    return true;
}

// The menu of the earlier layout was one program, discmenu, at the medium's root, where the
// starter no longer looks; the programs' folder takes its name.
bool RemoveEarliestLayout(const fs::path& folder)
{
    const fs::path earlier = folder / kMediumProgramFolder;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(earlier, error)) || fs::is_directory(fs::symlink_status(earlier, error)))
        return true;
    if (!IsProgram(earlier) || !RemoveEarlierProgram(earlier, "the menu program of the earlier layout")) {
        std::fprintf(stderr, "discmenu-check: %s is in the way of the programs' folder\n", earlier.c_str());
        return false;
    }
    return true;
}

bool WriteProgram(const fs::path& folder, const MediumProgram& program)
{
    const auto source = FindProgram(program);
    if (!source) {
        std::fprintf(stderr,
                     "discmenu-check: there is no portable menu program for %s here; make them with "
                     "'sudo scripts/build-medium DIR' in discmenu's source tree, or install the discmenu package, "
                     "which has them in /usr/lib/discmenu\n",
                     program.architecture);
        return false;
    }
    const auto content = ReadRegularFile(source->string(), kMaxMediumFileBytes);
    if (!content) {
        std::fprintf(stderr, "discmenu-check: cannot read %s\n", source->c_str());
        return false;
    }
    const fs::path target = folder / MediumProgramPath(program);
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
    std::printf("%s %s from %s\n", existed ? "replaced" : "wrote", target.c_str(), source->c_str());
    return true;
}

bool PutProgram(const fs::path& folder, const MediumProgram& program)
{
    if (!WriteProgram(folder, program))
        return false;
    // The name an earlier version gave it, which 8.3 file systems cut, would only take room.
    const fs::path earlier = folder / EarlierMediumProgramPath(program);
    if (IsProgram(earlier) && !RemoveEarlierProgram(earlier, "the program under its earlier name"))
        std::fprintf(stderr, "discmenu-check: cannot remove %s, the program under its earlier name\n", earlier.c_str());
    return true;
}

bool PutPrograms(const fs::path& folder)
{
    if (!RemoveEarliestLayout(folder))
        return false;
    std::error_code error;
    fs::create_directory(folder / kMediumProgramFolder, error);
    if (!fs::is_directory(folder / kMediumProgramFolder, error)) {
        std::fprintf(stderr, "discmenu-check: cannot make %s\n", (folder / kMediumProgramFolder).c_str());
        return false;
    }
    bool all = true;
    for (const MediumProgram& program : MediumPrograms())
        all = PutProgram(folder, program) && all;
    return all;
}

bool PutStarter(const fs::path& folder)
{
    const std::string_view script = StarterScript();
    const std::span<const std::byte> content(reinterpret_cast<const std::byte*>(script.data()), script.size());
    const fs::path target = folder / "autorun.sh";
    std::error_code error;
    const bool existed = fs::exists(fs::symlink_status(target, error));
    if (existed && SameContent(target, content)) {
        std::printf("%s is up to date\n", target.c_str());
        return true;
    }
    if (existed && !IsDiscmenuStarter(target.string())) {
        std::fprintf(stderr,
                     "discmenu-check: %s is not discmenu's starter and was left as it is; remove it to get the "
                     "starter, or make it start the menu programs in discmenu/ itself\n",
                     target.c_str());
        return false;
    }
    if (!WriteReplacing(target, content, 0755)) {
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", target.c_str());
        return false;
    }
    std::printf("%s %s\n", existed ? "replaced the older starter" : "wrote", target.c_str());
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
    const bool program = PutPrograms(root);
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
