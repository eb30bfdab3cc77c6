#include "platform/shell/StartResult.h"

#include <gio/gio.h>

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
