/*
 * Decides how a command would be started or opened, without starting anything. PlanCommandIn
 * resolves the name against a folder and PlanEntry sorts the result by file kind, then by first
 * bytes, then by name. An entry that doesn't exist goes to PlanMissingEntry, which tries the
 * command as a URI and as a program on the PATH. Every route ends in Start, Open or Refuse, which
 * fill in the plan along with the details used to word a failure.
 */
#include "platform/shell/CommandPlan.h"

#include "platform/shell/ElfProgram.h"
#include "platform/shell/FileStart.h"
#include "platform/shell/InterpreterLine.h"
#include "platform/shell/StartResult.h"
#include "platform/system/Files.h"

#include <glib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <span>

namespace {

// What runs a script that has no "#!" line, as the kernel's own fallback would.
constexpr const char* DefaultShell = "/bin/sh";

CommandPlan Start(std::vector<std::string> arguments, StartSubject subject, std::string needed)
{
    CommandPlan plan;
    plan.way = CommandPlan::Way::StartProgram;
    plan.arguments = std::move(arguments);
    plan.subject = subject;
    plan.needed = std::move(needed);
    return plan;
}

CommandPlan Open(std::string uri, StartSubject subject, std::string needed = {})
{
    CommandPlan plan;
    plan.way = CommandPlan::Way::OpenInApplication;
    plan.uri = std::move(uri);
    plan.subject = subject;
    plan.needed = std::move(needed);
    return plan;
}

// `way` is left at its default, which is already Refuse.
CommandPlan Refuse(std::int32_t failure, StartSubject subject = StartSubject::Nothing, std::string needed = {})
{
    CommandPlan plan;
    plan.failure = failure;
    plan.subject = subject;
    plan.needed = std::move(needed);
    return plan;
}

// GLib's strings must go back through g_free, not delete.
struct GFreer {
    void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreer>;

// Plain ranges keep the answer independent of the locale, unlike isalpha.
bool IsAsciiLetter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool IsAsciiDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool HasShellScriptName(const std::string& path)
{
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is the
    // name.
    const std::size_t nameStart = path.rfind('/') + 1;
    const std::string_view name = std::string_view(path).substr(nameStart);
    // Setting bit 0x20 folds case, so "setup.SH" matches. A file called just ".sh" does not, as
    // something must precede the dot.
    return name.size() > 3 && name[name.size() - 3] == '.' && (name[name.size() - 2] | 0x20) == 's' &&
           (name[name.size() - 1] | 0x20) == 'h';
}

bool IsBareName(const std::string& command)
{
    // A backslash counts as a separator too, so "bin\tool" is not looked up on the PATH.
    return command.find_first_of("/\\") == std::string::npos;
}

// The loader this process itself was started with: the one for this machine's
// architecture, wherever this system keeps it.
const std::optional<std::string>& OwnLoader()
{
    // Read once and kept for the life of the process, including the result that there is none.
    static const std::optional<std::string> loader = [] {
        const auto start = ReadFileStart("/proc/self/exe");
        return start ? ReadElfInterpreter(*start) : std::nullopt;
    }();
    return loader;
}

CommandPlan PlanDocument(const std::string& path, StartSubject subject)
{
    OwnedText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    // The conversion yields null for a path that is not absolute, for example.
    return uri ? Open(uri.get(), subject) : Refuse(StartResult::Failed);
}

CommandPlan PlanScript(const std::string& path, std::span<const std::byte> fileStart)
{
    const auto line = ParseInterpreterLine(fileStart);
    if (!line) {
        return Refuse(StartResult::Failed, StartSubject::Script);
    }
    // The same order the kernel uses: "#!/bin/sh -e" in /m/run gives /bin/sh, -e, /m/run. As the
    // interpreter is what gets started, the script needs no execute bit.
    std::vector<std::string> arguments{line->interpreter};
    if (line->argument) {
        arguments.push_back(*line->argument);
    }
    arguments.push_back(path);
    return Start(std::move(arguments), StartSubject::Script, line->interpreter);
}

CommandPlan PlanElfProgram(const std::string& path, std::span<const std::byte> fileStart)
{
    std::optional<std::string> loader = ReadElfInterpreter(fileStart);
    // An executable program is started directly; its loader is only noted as something it needs.
    if (access(path.c_str(), X_OK) == 0) {
        return Start({path}, StartSubject::Program, loader.value_or(""));
    }
    // The loader maps a program without its execute bit, but not one on a noexec mount;
    // it would only say so after it had been started, where the failure can no longer be
    // reported, so the mount is asked first.
    struct statvfs volume;
    if (statvfs(path.c_str(), &volume) == 0 && (volume.f_flag & ST_NOEXEC) != 0) {
        return Refuse(StartResult::NotAllowedToRun, StartSubject::Program);
    }
    // No loader could be read from the file, so this process's own is tried before giving up.
    if (!loader) {
        loader = OwnLoader();
    }
    if (!loader) {
        return Refuse(StartResult::AccessDenied, StartSubject::Program);
    }
    return Start({*loader, path}, StartSubject::Program, *loader);
}

// Reached only after stat has failed, so an existing file wins over a URI or a PATH program of the
// same name.
CommandPlan PlanMissingEntry(const std::string& command, const std::string& path)
{
    if (IsUri(command)) {
        // The scheme alone is noted as needed: "mailto:someone" gives "mailto".
        return Open(command, StartSubject::Address, command.substr(0, command.find(':')));
    }
    if (IsBareName(command)) {
        if (OwnedText program{g_find_program_in_path(command.c_str())}) {
            return Start({program.get()}, StartSubject::Program, {});
        }
    }
    const std::size_t separator = path.rfind('/');
    struct stat folder;
    // Tells a missing file from a missing folder. For "/m/a/run" the folder tested is "/m/a/";
    // keeping the slash makes "/run" test "/" and not an empty name.
    const bool folderExists = separator == std::string::npos ||
                              (stat(path.substr(0, separator + 1).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode));
    return Refuse(folderExists ? StartResult::FileNotFound : StartResult::PathNotFound);
}

// What the "open" action does with the entry `path` that `command` resolved to.
CommandPlan PlanEntry(const std::string& command, const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        // EACCES means a folder on the way can't be searched, so the entry may well exist and is
        // not treated as missing.
        return errno == EACCES ? Refuse(StartResult::AccessDenied) : PlanMissingEntry(command, path);
    }
    if (S_ISDIR(info.st_mode)) {
        return PlanDocument(path, StartSubject::Folder);
    }
    // A FIFO, a device or a socket is nothing to start or open, and reading one could
    // block the menu.
    if (!S_ISREG(info.st_mode)) {
        return Refuse(StartResult::Failed, StartSubject::Special);
    }
    const auto fileStart = ReadFileStart(path);
    if (!fileStart) {
        return Refuse(StartResult::AccessDenied);
    }
    // Content is judged before the name: an ELF file called "x.sh" is run as a program, and a
    // script's own "#!" line wins over the default shell.
    if (StartsWithInterpreterLine(*fileStart)) {
        return PlanScript(path, *fileStart);
    }
    if (IsElfProgram(*fileStart)) {
        return PlanElfProgram(path, *fileStart);
    }
    if (HasShellScriptName(path)) {
        return Start({DefaultShell, path}, StartSubject::Script, DefaultShell);
    }
    return PlanDocument(path, StartSubject::Document);
}

}  // namespace

bool IsUri(std::string_view command)
{
    // A colon at index 0 or 1 leaves too short a scheme. For "http:" it is at 4, and the loop
    // checks "ttp", the first letter having been tested here.
    const std::size_t colon = command.find(':');
    if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(command[0])) {
        return false;
    }
    for (const char character : command.substr(1, colon - 1)) {
        if (!IsAsciiLetter(character) && !IsAsciiDigit(character) && character != '+' && character != '-' &&
            character != '.') {
            return false;
        }
    }
    return true;
}

CommandPlan PlanCommand(const std::string& command)
{
    return PlanCommandIn(GetCurrentDir(), command);
}

CommandPlan PlanCommandIn(const std::string& folder, const std::string& command)
{
    if (command.empty()) {
        return Refuse(StartResult::FileNotFound);
    }
    const std::string path = ResolvePathIn(folder, command);
    CommandPlan plan = PlanEntry(command, path);
    // Set after planning, so that refusals carry the resolved path as well.
    plan.entry = path;
    return plan;
}
