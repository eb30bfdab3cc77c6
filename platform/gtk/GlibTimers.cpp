#include "platform/gtk/GlibTimers.h"

#include <glib.h>


namespace {

// The source owns its callback and frees it through the destroy notify. GLib holds the
// callback data for the length of a dispatch, so a timer stopped by its own callback is
// freed only after that callback has returned. Whoever starts a timer delivers its event
// through the application, which shows a failure in the error box, so nothing is thrown
// across GLib.
gboolean Fire(gpointer data)
{
    auto* callback = static_cast<std::function<void()>*>(data);
    (*callback)();
    return G_SOURCE_CONTINUE;
}

void FreeCallback(gpointer data)
{
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

GlibTimers::~GlibTimers()
{
    for (const auto& [id, source] : sources_)
        g_source_remove(source);
}

std::uint64_t GlibTimers::Start(unsigned milliseconds, std::function<void()> callback)
{
    auto* owned = new std::function<void()>(std::move(callback));
    const guint source = g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, Fire, owned, FreeCallback);
    const std::uint64_t id = nextId_++;
    sources_.emplace(id, source);
    return id;
}

void GlibTimers::Stop(std::uint64_t id)
{
    const auto found = sources_.find(id);
    if (found == sources_.end())
        return;
    g_source_remove(found->second);
    sources_.erase(found);
}
