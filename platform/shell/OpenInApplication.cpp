#include "platform/shell/OpenInApplication.h"

#include "platform/shell/StartResult.h"

#include <gio/gio.h>

std::int32_t OpenInApplication(const std::string& uri)
{
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        return StartResult::Started;
    }
    const std::int32_t result = StartResultFromError(error);
    g_clear_error(&error);
    return result;
}
