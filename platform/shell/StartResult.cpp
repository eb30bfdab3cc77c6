/*
 * Turns GLib errors into start results, and start outcomes into words. StartResultFromError
 * supplies the number that ends up in a StartOutcome; StartFailureReason later reads that number
 * together with the subject. Success and the two results worded without regard to who failed are
 * settled first, and only then does the subject choose between ProgramFailure and OpenFailure. The
 * texts are clauses without a capital or a full stop.
 */
#include "platform/shell/StartResult.h"

#include <gio/gio.h>

namespace {

// An address is named by what people call its kind, where it has a common name.
std::string AddressKind(const std::string& scheme)
{
    // Schemes are compared without regard to ASCII case, so "HTTPS" also gives "web addresses",
    // while "ftp" gives "addresses that start with ftp:".
    if (g_ascii_strcasecmp(scheme.c_str(), "http") == 0 || g_ascii_strcasecmp(scheme.c_str(), "https") == 0)
        return "web addresses";
    if (g_ascii_strcasecmp(scheme.c_str(), "mailto") == 0)
        return "mail addresses";
    return "addresses that start with " + scheme + ":";
}

// What an application would be set up to open, for the reasons that name it.
std::string OpenedThing(const StartOutcome& outcome)
{
    switch (outcome.subject) {
    case StartSubject::Folder:
        return "folders";
    case StartSubject::Address:
        return AddressKind(outcome.needed);
    default:
        return "this kind of file";
    }
}

std::string ProgramFailure(const StartOutcome& outcome)
{
    const bool script = outcome.subject == StartSubject::Script;
    switch (outcome.result) {
    // The named file is there, so what the system did not find is what runs it.
    case StartResult::FileNotFound:
    case StartResult::PathNotFound:
        // A script with `needed` set to "/bin/zsh" gives "this computer lacks /bin/zsh, which runs
        // this script".
        if (!outcome.needed.empty())
            return "this computer lacks " + outcome.needed + ", which " + (script ? "runs this script" : "this program needs");
        return "this computer lacks what " + std::string(script ? "this script" : "this program") + " needs to run";
    case StartResult::AccessDenied:
        return script ? "this computer does not let " + outcome.needed + " run this script"
                      : "this computer does not let this program run";
    default:
        // An empty `needed` on a script means that no interpreter is known, so the sentence below
        // that names it cannot be used.
        if (script && outcome.needed.empty())
            return "its first line names no program that can run it";
        return script ? outcome.needed + " could not run this script" : "this computer could not start this program";
    }
}

std::string OpenFailure(const StartOutcome& outcome)
{
    switch (outcome.result) {
    case StartResult::FileNotFound:
    case StartResult::PathNotFound:
        return "no such file on this medium";
    case StartResult::AccessDenied:
        return "this computer does not let it be opened";
    // NoAssociation does not get here, because StartFailureReason answers it first; what remains
    // is an application that was found but failed to start.
    default:
        return "the application set up to open " + OpenedThing(outcome) + " could not start";
    }
}

}  // namespace

std::int32_t StartResultFromError(const GError* error)
{
    if (error == nullptr) {
        return StartResult::Failed;
    }
    // Error codes are unique only within their domain, so the domain is compared before the code
    // is looked at.
    if (error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        case G_SPAWN_ERROR_NOENT:
            return StartResult::FileNotFound;
        case G_SPAWN_ERROR_NOTDIR:
            return StartResult::PathNotFound;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return StartResult::AccessDenied;
        default:
            return StartResult::Failed;
        }
    }
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_NOT_FOUND:
            return StartResult::FileNotFound;
        case G_IO_ERROR_PERMISSION_DENIED:
            return StartResult::AccessDenied;
        // GIO reports this code when no application is registered for the type or scheme.
        case G_IO_ERROR_NOT_SUPPORTED:
            return StartResult::NoAssociation;
        default:
            return StartResult::Failed;
        }
    }
    return StartResult::Failed;
}

std::string StartFailureReason(const StartOutcome& outcome)
{
    // Success is any value above 32, not just Started (42), so 32 itself still counts as a
    // failure.
    if (outcome.result > 32)
        return {};
    // These say all there is to say, whatever the command named.
    if (outcome.result == StartResult::NoAssociation)
        return "no application is set up to open " + OpenedThing(outcome);
    if (outcome.result == StartResult::NotAllowedToRun)
        return "this medium does not allow programs to run";
    switch (outcome.subject) {
    case StartSubject::Nothing:
        if (outcome.result == StartResult::AccessDenied)
            return "this medium does not let it be read";
        if (outcome.result == StartResult::FileNotFound || outcome.result == StartResult::PathNotFound)
            return "no such file on this medium";
        return "the system could not start it";
    case StartSubject::Special:
        return "it is neither a file nor a folder, so nothing can start or open it";
    case StartSubject::Program:
    case StartSubject::Script:
        return ProgramFailure(outcome);
    case StartSubject::Document:
    case StartSubject::Folder:
    case StartSubject::Address:
        return OpenFailure(outcome);
    }
    // Reached only by a value outside the enumeration. With no default above, compilers can warn
    // when a new subject is left out.
    return {};
}
