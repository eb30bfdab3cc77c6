/*
 * Finds the image tools on this system and runs them as child processes without a shell. Both ways
 * of running look the tool up, build its argument list and a fixed environment, and spawn it. They
 * differ in how they read: one waits for the end and hands back output, error text and exit
 * status, the other reads the pipe itself so that it can stop at a byte limit.
 */
#include "tools/ExternalTools.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

struct ToolName {
    const char* program;
    const char* package;
};

ToolName NameOf(ImageTool tool)
{
    switch (tool) {
    case ImageTool::Xorriso:
        return {"xorriso", "xorriso"};
    case ImageTool::Mcopy:
        return {"mcopy", "mtools"};
    case ImageTool::Mdir:
        return {"mdir", "mtools"};
    case ImageTool::Mtype:
        return {"mtype", "mtools"};
    case ImageTool::MkfsFat:
        return {"mkfs.fat", "dosfstools"};
    }
    return {"", ""};
}

// GLib allocates the list and its strings together, so g_strfreev has to release them, not delete.
struct StringVectorFreer {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
using OwnedStrings = std::unique_ptr<gchar*, StringVectorFreer>;

// mtools would otherwise refuse a file system whose geometry it does not expect, and
// reads the user's settings, which may change how it names files.
OwnedStrings ToolEnvironment()
{
    // g_environ_setenv takes over the list it is given and may return a moved one, so each result
    // replaces the pointer before the next call.
    gchar** environment = g_get_environ();
    environment = g_environ_setenv(environment, "LC_ALL", "C.UTF-8", TRUE);
    environment = g_environ_setenv(environment, "MTOOLS_SKIP_CHECK", "1", TRUE);
    environment = g_environ_setenv(environment, "MTOOLSRC", "/dev/null", TRUE);
    return OwnedStrings(environment);
}

// The pointers borrow from `program` and `arguments`, which must outlive the spawn call. The
// closing null is how the spawn functions find the end of the list.
std::vector<gchar*> Argv(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<gchar*> argv;
    argv.push_back(const_cast<gchar*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

std::optional<std::string> FindImageTool(ImageTool tool)
{
    const char* program = NameOf(tool).program;
    if (gchar* found = g_find_program_in_path(program)) {
        std::string path(found);
        g_free(found);
        return path;
    }
    // Tried only after PATH, so a tool found on PATH wins.
    for (const char* folder : {"/usr/sbin/", "/sbin/"}) {
        const std::string path = std::string(folder) + program;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return std::nullopt;
}

std::string MissingToolMessage(ImageTool tool)
{
    const ToolName name = NameOf(tool);
    return std::string(name.program) + " is not installed (Debian package " + name.package + ")";
}

ToolRun RunImageTool(ImageTool tool, const std::vector<std::string>& arguments)
{
    ToolRun run;
    const auto program = FindImageTool(tool);
    // A tool that is not installed leaves the defaults: `started` false and status -1.
    if (!program)
        return run;
    std::vector<gchar*> argv = Argv(*program, arguments);
    const OwnedStrings environment = ToolEnvironment();
    gchar* output = nullptr;
    gchar* errors = nullptr;
    gint wait = 0;
    run.started = g_spawn_sync(nullptr, argv.data(), environment.get(), G_SPAWN_DEFAULT, nullptr, nullptr, &output,
                               &errors, &wait, nullptr);
    if (output)
        run.output = output;
    if (errors)
        run.errors = errors;
    g_free(output);
    g_free(errors);
    // A child ended by a signal has no exit status, so `status` keeps its -1 although `started` is
    // true.
    if (run.started && WIFEXITED(wait))
        run.status = WEXITSTATUS(wait);
    return run;
}

std::optional<std::string> ReadImageToolOutput(ImageTool tool, const std::vector<std::string>& arguments,
                                               std::size_t limit)
{
    const auto program = FindImageTool(tool);
    if (!program)
        return std::nullopt;
    std::vector<gchar*> argv = Argv(*program, arguments);
    const OwnedStrings environment = ToolEnvironment();
    GPid pid = 0;
    gint output = -1;
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would collect the child itself, and the waitpid below
    // could not learn its exit status.
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), environment.get(),
                                  static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL),
                                  nullptr, nullptr, &pid, nullptr, &output, nullptr, nullptr))
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        // Never asks for more than is still wanted: with a limit of 100000 and a first read that
        // fills the buffer with 65536 bytes, the second asks for at most 34464.
        const ssize_t count = read(output, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    // Closed before the wait: a child blocked on a full pipe would otherwise never end, and
    // waitpid would wait with it.
    close(output);
    // What it has not written yet is not wanted.
    if (bytes.size() >= limit)
        kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    g_spawn_close_pid(pid);
    // A tool stopped at the limit ends by a signal or a failed write, so reaching the limit counts
    // as success whatever the status says. Below the limit only exit status 0 does, and what was
    // read before a failure is dropped.
    const bool ended = (WIFEXITED(status) && WEXITSTATUS(status) == 0) || bytes.size() >= limit;
    return ended ? std::optional<std::string>(bytes) : std::nullopt;
}
