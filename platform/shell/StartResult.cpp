#include "platform/shell/StartResult.h"

#include <gio/gio.h>

namespace {

std::int32_t StartResultFromError(const GError* error)
{
    if (error == nullptr) {
        return StartResult::Failed;
    }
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
        case G_IO_ERROR_NOT_SUPPORTED:
            return StartResult::NoAssociation;
        default:
            return StartResult::Failed;
        }
    }
    return StartResult::Failed;
}

}  // namespace

StartOutcome StartOutcomeFromError(const GError* error)
{
    return {StartResultFromError(error), error && error->message ? error->message : ""};
}

std::string StartFailureReason(const StartOutcome& outcome)
{
    if (outcome.result > 32)
        return {};
    switch (outcome.result) {
    case StartResult::NoAssociation:
        return "no application is set up to open this kind of file";
    case StartResult::NotAllowedToRun:
        return "this medium does not allow programs to run";
    case StartResult::FileNotFound:
    case StartResult::PathNotFound:
        // The command itself names nothing. Where the system speaks, something the named
        // file needs is missing instead (a script's interpreter), and it says what.
        if (outcome.systemMessage.empty())
            return "no such file on this medium";
        break;
    default:
        break;
    }
    return outcome.systemMessage.empty() ? "the system could not start it" : outcome.systemMessage;
}
