/*
 * Hands a URI to GIO to launch, or looks up the handler without launching, and turns GIO's errors
 * into start results.
 */
#include "platform/shell/OpenInApplication.h"

#include "platform/shell/StartResult.h"

#include <gio/gio.h>

StartOutcome OpenInApplication(const std::string& uri)
{
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        return {StartResult::Started};
    }
    // The error is read before it is freed; the outcome keeps only a number from it.
    const StartOutcome outcome{StartResultFromError(error)};
    g_clear_error(&error);
    return outcome;
}

std::optional<DesktopApplication> DefaultApplicationFor(const std::string& uri, std::int32_t& failure)
{
    // The lookup g_app_info_launch_default_for_uri makes before it launches: the handler
    // of the URI's scheme, then the one for the type of the file it names.
    GAppInfo* application = nullptr;
    if (gchar* scheme = g_uri_parse_scheme(uri.c_str())) {
        if (*scheme != '\0')
            application = g_app_info_get_default_for_uri_scheme(scheme);
        g_free(scheme);
    }
    GError* error = nullptr;
    // Only this second lookup can set `error`, so a URI settled by its scheme never reaches the
    // file query.
    if (!application) {
        GFile* file = g_file_new_for_uri(uri.c_str());
        application = g_file_query_default_handler(file, nullptr, &error);
        g_object_unref(file);
    }
    if (!application) {
        failure = StartResultFromError(error);
        g_clear_error(&error);
        return std::nullopt;
    }
    const char* id = g_app_info_get_id(application);
    // The strings belong to `application`, so they are copied before the unref. The id may be
    // null, which std::string must not be given.
    DesktopApplication found{g_app_info_get_display_name(application), id ? id : ""};
    g_object_unref(application);
    return found;
}
