#include "tools/WatchMedium.h"

#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "platform/system/CaseFolding.h"
#include "platform/system/Files.h"
#include "presentation/MediumSnapshot.h"
#include "tools/MediumLanguages.h"
#include "tools/RenderAll.h"

namespace {

namespace fs = std::filesystem;

// Editors save in bursts (a temporary file, a rename, a change of mode): one render after
// the burst is quiet for this long.
constexpr guint kQuietMilliseconds = 250;

class Watcher {
public:
    Watcher(std::string folder, int colorDepth) : folder_(std::move(folder)), colorDepth_(colorDepth) {}
    ~Watcher()
    {
        for (auto& [path, monitor] : monitors_)
            Stop(monitor);
        if (pending_)
            g_source_remove(pending_);
        g_main_loop_unref(loop_);
    }

    int Run()
    {
        if (!Render())
            return 1;
        std::printf("watching autorun.inf and the pictures it names; open %s/index.html, stop with Ctrl+C\n",
                    folder_.c_str());
        std::fflush(stdout);
        const guint interrupt = g_unix_signal_add(SIGINT, Quit, loop_);
        const guint terminate = g_unix_signal_add(SIGTERM, Quit, loop_);
        g_main_loop_run(loop_);
        g_source_remove(interrupt);
        g_source_remove(terminate);
        return 0;
    }

private:
    static gboolean Quit(gpointer loop)
    {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_CONTINUE;
    }

    // Each render is named by the time it was made, so a sheet left open from an earlier
    // run of the tool still sees a new one. The medium is loaded once per render, and what
    // that load read or looked for is watched from then on, before the render is written:
    // a change made after the load read a file renders again, even one made during the
    // render.
    bool Render()
    {
        const long long version = g_get_real_time() / 1000;
        const std::vector<presentation::MediumSnapshot> media = LoadEveryLanguage(colorDepth_);
        std::vector<std::string> paths;
        for (const presentation::MediumSnapshot& medium : media)
            paths.insert(paths.end(), medium.pathsLookedFor.begin(), medium.pathsLookedFor.end());
        Watch(paths);
        const bool rendered = RenderEveryLanguage(folder_, media, version);
        if (rendered)
            std::printf("rendered %s/index.html\n", folder_.c_str());
        std::fflush(stdout);
        return rendered;
    }

    // Watches each path through the folder it lies in, or, while that folder is missing,
    // through the nearest one that exists, where the missing folder's creation shows. A
    // folder that stays watched keeps its monitor, so no event it has queued is lost.
    void Watch(const std::vector<std::string>& paths)
    {
        watched_.clear();
        std::set<std::string> folders;
        for (const std::string& path : paths) {
            fs::path entry = fs::path(path).lexically_normal();
            watched_.insert(FoldCase(entry.string()));
            std::error_code error;
            while (entry.has_parent_path() && entry.parent_path() != entry &&
                   !fs::is_directory(entry.parent_path(), error)) {
                entry = entry.parent_path();
                watched_.insert(FoldCase(entry.string()));
            }
            if (entry.has_parent_path())
                folders.insert(entry.parent_path().string());
        }
        for (auto monitor = monitors_.begin(); monitor != monitors_.end();) {
            if (folders.count(monitor->first)) {
                ++monitor;
                continue;
            }
            Stop(monitor->second);
            monitor = monitors_.erase(monitor);
        }
        for (const std::string& folder : folders) {
            if (monitors_.count(folder))
                continue;
            GFile* file = g_file_new_for_path(folder.c_str());
            GFileMonitor* monitor = g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
            g_object_unref(file);
            if (!monitor)
                continue;
            g_signal_connect(monitor, "changed", G_CALLBACK(Changed), this);
            monitors_.emplace(folder, monitor);
        }
    }

    static void Stop(GFileMonitor* monitor)
    {
        g_file_monitor_cancel(monitor);
        g_object_unref(monitor);
    }

    bool IsWatched(GFile* file) const
    {
        if (!file)
            return false;
        gchar* path = g_file_get_path(file);
        if (!path)
            return false;
        const std::string name = fs::path(path).lexically_normal().string();
        g_free(path);
        return watched_.count(FoldCase(name)) > 0;
    }

    static void Changed(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent, gpointer self)
    {
        auto* watcher = static_cast<Watcher*>(self);
        if (!watcher->IsWatched(file) && !watcher->IsWatched(other))
            return;
        if (watcher->pending_)
            g_source_remove(watcher->pending_);
        watcher->pending_ = g_timeout_add(kQuietMilliseconds, RenderAgain, watcher);
    }

    static gboolean RenderAgain(gpointer self)
    {
        auto* watcher = static_cast<Watcher*>(self);
        watcher->pending_ = 0;
        watcher->Render();
        return G_SOURCE_REMOVE;
    }

    std::string folder_;
    int colorDepth_;
    GMainLoop* loop_ = g_main_loop_new(nullptr, FALSE);
    std::map<std::string, GFileMonitor*> monitors_;  // by the folder they watch
    std::set<std::string> watched_;                 // full paths, in folded case
    guint pending_ = 0;
};

}  // namespace

int WatchMedium(const std::string& folder, int colorDepth)
{
    Watcher watcher(folder, colorDepth);
    return watcher.Run();
}
