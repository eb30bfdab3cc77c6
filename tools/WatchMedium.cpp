#include "tools/WatchMedium.h"

#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/system/CaseFolding.h"
#include "platform/system/Files.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsSchema.h"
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
        StopMonitors();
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
    // run of the tool still sees a new one.
    bool Render()
    {
        const long long version = g_get_real_time() / 1000;
        const bool rendered = RenderAll(folder_, colorDepth_, version);
        if (rendered)
            std::printf("rendered %s/index.html\n", folder_.c_str());
        std::fflush(stdout);
        WatchNamedFiles();
        return rendered;
    }

    // autorun.inf and every picture it names (both backdrops, whatever the depth), as
    // paths relative to the medium's root in folded case, and the folders they lie in.
    void WatchNamedFiles()
    {
        StopMonitors();
        watched_.clear();
        watched_.insert(FoldCase("autorun.inf"));
        const settings::ProfileFile profile = settings::ProfileFile::Load(settings::SettingsFilePath());
        std::set<std::string> folders = {"."};
        for (const settings::SettingKey& setting : settings::SettingKeys()) {
            if (setting.kind != settings::SettingKind::FileName)
                continue;
            const std::string name = profile.Read(setting.section, setting.key);
            if (name.empty())
                continue;
            const fs::path resolved = fs::path(ResolvePath(name)).lexically_relative(GetCurrentDir());
            watched_.insert(FoldCase(resolved.string()));
            folders.insert(resolved.parent_path().empty() ? "." : resolved.parent_path().string());
        }
        for (const std::string& folder : folders) {
            GFile* file = g_file_new_for_path(folder.c_str());
            GFileMonitor* monitor = g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
            g_object_unref(file);
            if (!monitor)
                continue;
            g_signal_connect(monitor, "changed", G_CALLBACK(Changed), this);
            monitors_.push_back(monitor);
        }
    }

    void StopMonitors()
    {
        for (GFileMonitor* monitor : monitors_) {
            g_file_monitor_cancel(monitor);
            g_object_unref(monitor);
        }
        monitors_.clear();
    }

    bool IsWatched(GFile* file) const
    {
        if (!file)
            return false;
        gchar* path = g_file_get_path(file);
        if (!path)
            return false;
        const std::string relative = fs::path(path).lexically_relative(GetCurrentDir()).string();
        g_free(path);
        return watched_.count(FoldCase(relative)) > 0;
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
    std::vector<GFileMonitor*> monitors_;
    std::set<std::string> watched_;
    guint pending_ = 0;
};

}  // namespace

int WatchMedium(const std::string& folder, int colorDepth)
{
    Watcher watcher(folder, colorDepth);
    return watcher.Run();
}
