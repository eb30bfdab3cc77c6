#include "platform/shell/OpenInApplication.h"

#include "platform/shell/StartResult.h"

#include <gio/gio.h>

StartOutcome OpenInApplication(const std::string& uri)
{
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        return {StartResult::Started};
    }
    const StartOutcome outcome{StartResultFromError(error)};
    g_clear_error(&error);
    return outcome;
}
