/*
 * Answers a menu command without starting it: the command is planned, the file system or the
 * desktop is asked whether the start would work, and one line tells the result. TryCommand gathers
 * plan, outcome and application, and TryLine only turns them into text. ShellExecuteOpen runs both
 * in that order and keeps the outcome in last_, so FailureReason speaks of the latest command.
 */
#include "tools/TryOpenAction.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// What executing the plan's program would answer, asked of the file system: a program or
// interpreter that is missing or may not run fails the start as the exec would.
std::int32_t ExecResult(const std::string& program)
{
    if (access(program.c_str(), X_OK) == 0)
        return StartResult::Started;
    switch (errno) {
    case ENOENT:
        return StartResult::FileNotFound;
    case ENOTDIR:
        return StartResult::PathNotFound;
    case EACCES:
    case EPERM:
        return StartResult::AccessDenied;
    default:
        return StartResult::Failed;
    }
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test below
        // as control characters. Unsigned, they are kept as they are, while a tab becomes \x09,
        // four characters and the terminator in escape.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += character;
        }
    }
    return quoted + "\"";
}

bool NotFound(const CommandPlan& plan)
{
    return plan.way == CommandPlan::Way::Refuse &&
           (plan.failure == StartResult::FileNotFound || plan.failure == StartResult::PathNotFound);
}

std::string FileNamed(const CommandPlan& plan)
{
    // The file itself comes last, after its interpreter or loader if there is one.
    if (plan.way == CommandPlan::Way::StartProgram)
        return plan.arguments.back();
    if (plan.entry.empty() || plan.subject == StartSubject::Address)
        return "none";
    if (NotFound(plan))
        return "none (looked for " + plan.entry + ")";
    return plan.entry;
}

std::string Application(const DesktopApplication& application)
{
    return application.id.empty() ? application.name : application.name + " (" + application.id + ")";
}

std::string HowStarted(const TriedCommand& tried)
{
    const CommandPlan& plan = tried.plan;
    if (plan.way == CommandPlan::Way::OpenInApplication) {
        const std::string in = tried.application ? " in " + Application(*tried.application) : "";
        switch (plan.subject) {
        case StartSubject::Folder:
            return "open the folder" + in;
        case StartSubject::Address:
            return "open the address" + in;
        default:
            return "open the file" + in;
        }
    }
    const auto& arguments = plan.arguments;
    // Tested before the argument count, because a script also has several arguments and would be
    // taken for a program run by the loader. With the arguments /bin/sh, -e, /disc/run.sh the text
    // is "run through /bin/sh -e (script)".
    if (plan.subject == StartSubject::Script) {
        std::string through;
        for (std::size_t index = 0; index + 1 < arguments.size(); ++index)
            through += (index ? " " : "") + arguments[index];
        return "run through " + through + " (script)";
    }
    if (arguments.size() > 1)
        return "run through the loader " + arguments.front() + " (the program has no execute permission)";
    // A single argument that differs from the plan's entry means the search of PATH supplied the
    // program.
    if (arguments.front() != plan.entry)
        return "run the program found on PATH";
    return "run the program";
}

}  // namespace

TriedCommand TryCommand(const std::string& command)
{
    TriedCommand tried{PlanCommand(command), {}, std::nullopt};
    // A refused plan keeps this value as its result.
    std::int32_t result = tried.plan.failure;
    switch (tried.plan.way) {
    case CommandPlan::Way::StartProgram:
        // The first argument is what exec would run, so for a script the interpreter needs execute
        // permission here, not the script.
        result = ExecResult(tried.plan.arguments.front());
        break;
    case CommandPlan::Way::OpenInApplication:
        tried.application = DefaultApplicationFor(tried.plan.uri, result);
        // An application that was found settles the result as Started, whatever it held before.
        if (tried.application)
            result = StartResult::Started;
        break;
    case CommandPlan::Way::Refuse:
        break;
    }
    tried.outcome = StartOutcome(result, tried.plan.subject, tried.plan.needed);
    return tried;
}

std::string TryLine(const std::string& command, const TriedCommand& tried)
{
    const std::string head = "try: " + Quoted(command) + " -> " + FileNamed(tried.plan) + ": ";
    // As with ShellExecute, values up to 32 are failures and greater ones mean started.
    if (tried.outcome.result <= 32)
        return head + "not started: " + StartFailureReason(tried.outcome) + " (the menu shows its warning box)";
    return head + HowStarted(tried);
}

std::int32_t TryOpenAction::ShellExecuteOpen(const std::string& command)
{
    const TriedCommand tried = TryCommand(command);
    const std::string line = TryLine(command, tried) + "\n";
    std::fwrite(line.data(), 1, line.size(), output_);
    std::fflush(output_);
    last_ = tried.outcome;
    return last_.result;
}

std::string TryOpenAction::FailureReason() const
{
    return StartFailureReason(last_);
}
