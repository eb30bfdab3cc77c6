#include "platform/shell/StartProgram.h"

#include "platform/shell/StartResult.h"

#include <glib.h>
#include <unistd.h>

namespace {

// Runs in the started program just before it is executed, so only async-signal-safe
// calls. A session of its own keeps the program alive when the terminal or the session
// the menu was started from goes away, and keeps the terminal's Ctrl+C meant for the
// menu away from an installer.
void DetachFromSession(gpointer)
{
    setsid();
}

}  // namespace

StartOutcome StartProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        return {StartResult::Failed};
    }
    std::vector<gchar*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<gchar*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib executes the program from an intermediate
    // child that ends at once: the program is handed to the system, which reaps it, so no
    // zombie stays even where no main loop runs. GLib reports a failed execve through a
    // close-on-exec pipe, and gives the program /dev/null as standard input and none of
    // the menu's other descriptors.
    GError* error = nullptr;
    if (g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, DetachFromSession, nullptr, nullptr, &error)) {
        return {StartResult::Started};
    }
    const StartOutcome outcome{StartResultFromError(error)};
    g_clear_error(&error);
    return outcome;
}
