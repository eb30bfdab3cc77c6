/*
 * Runs a sway compositor of its own in a temporary folder and drives it from outside through
 * helper programs. The constructor checks for the programs it needs, writes sway's config, starts
 * it and polls the folder until the sockets, and with XWayland the display's name, have appeared;
 * a failure on the way leaves its reason in unavailable_. The sockets and display found there are
 * what later calls give their child processes to reach this compositor. Windows come from
 * swaymsg's JSON tree, pictures from grim through a PNG file, and pointer input from a separate
 * process that has to stay alive.
 */
#include "tests/e2e/SwaySession.h"

#include <json-glib/json-glib.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/WaitUntil.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/PngFile.h"

namespace {

namespace fs = std::filesystem;

// Who runs the compositor when the test runs as root.
constexpr const char* kCompositorUser = "nobody";

// A file that cannot be opened reads as an empty string, which the constructor's wait takes as
// "not written yet".
std::string ReadWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The effective user, since that is who the launched clients run as; empty when the user database
// has no entry for it.
std::string OwnUserName()
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "";
}

// The socket in the folder whose name starts so (sway names them after its display and
// its process), its lock file aside.
std::optional<fs::path> FindSocket(const fs::path& folder, const std::string& prefix)
{
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so the caller simply finds no socket.
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        // The prefix "wayland-" fits both "wayland-1" and "wayland-1.lock"; the lock is a regular
        // file, so the socket test drops it.
        if (entry.path().filename().string().rfind(prefix, 0) == 0 && entry.is_socket(ignored))
            return entry.path();
    }
    return std::nullopt;
}

// Walks the tree depth first and appends to views, so a parent comes before its children and the
// order is the tree's own.
void CollectViews(JsonNode* node, std::vector<ViewInfo>& views)
{
    if (!JSON_NODE_HOLDS_OBJECT(node))
        return;
    JsonObject* object = json_node_get_object(node);
    // Outputs, workspaces and plain containers are nodes too; having both members is what marks a
    // window.
    if (json_object_has_member(object, "pid") && json_object_has_member(object, "shell")) {
        ViewInfo view;
        view.pid = static_cast<pid_t>(json_object_get_int_member(object, "pid"));
        view.shell = json_object_get_string_member(object, "shell");
        // The name is JSON null for a window without a title, and then the title stays empty.
        if (JsonNode* name = json_object_get_member(object, "name"); name && JSON_NODE_HOLDS_VALUE(name))
            view.title = json_node_get_string(name);
        JsonObject* rect = json_object_get_object_member(object, "rect");
        view.x = static_cast<int>(json_object_get_int_member(rect, "x"));
        view.y = static_cast<int>(json_object_get_int_member(rect, "y"));
        view.width = static_cast<int>(json_object_get_int_member(rect, "width"));
        view.height = static_cast<int>(json_object_get_int_member(rect, "height"));
        view.focused = json_object_get_boolean_member(object, "focused");
        views.push_back(view);
    }
    // sway lists tiled and floating children apart, so both lists must be walked or floating
    // windows, such as dialogs, would be missed.
    for (const char* children : {"nodes", "floating_nodes"}) {
        if (!json_object_has_member(object, children))
            continue;
        JsonArray* list = json_object_get_array_member(object, children);
        for (guint index = 0; index < json_array_get_length(list); ++index)
            CollectViews(json_array_get_element(list, index), views);
    }
}

}  // namespace

// The other methods may be used only when Unavailable() is empty: after an early return here
// runtime_ is still null, and they reach their folder through it.
SwaySession::SwaySession(XDisplay xDisplay, int width, int height) : width_(width), height_(height)
{
    for (const char* program : {"sway", "swaymsg", "grim"}) {
        if (!ProgramOnPath(program)) {
            unavailable_ = std::string(program) + " is not installed";
            return;
        }
    }
    const bool root = geteuid() == 0;
    // The entry lies in storage that a later getpwuid may overwrite, so its ids are used for the
    // chown before OwnUserName is called.
    const passwd* compositorUser = root ? getpwnam(kCompositorUser) : nullptr;
    if (root && (!compositorUser || !ProgramOnPath("setpriv"))) {
        unavailable_ = "sway does not run as root, and there is no user \"nobody\" or no setpriv to run it as one";
        return;
    }
    if (xDisplay == XDisplay::XWayland && (!ProgramOnPath("Xwayland") || !ProgramOnPath("xhost"))) {
        unavailable_ = "Xwayland or xhost is not installed";
        return;
    }

    runtime_ = std::make_unique<TemporaryFolder>("sway");
    // The compositor's runtime folder must be its user's own; the config and the display
    // number it writes live there too.
    if (compositorUser && chown(Runtime().c_str(), compositorUser->pw_uid, compositorUser->pw_gid) != 0) {
        unavailable_ = "cannot hand the runtime folder to \"nobody\"";
        return;
    }
    std::ofstream config(Runtime() / "config");
    config << "output HEADLESS-1 resolution " << width << "x" << height << "\n";
    // sway's default only marks a window that asks for the focus as urgent; desktops that
    // grant such requests are what the tests stand for.
    config << "focus_on_window_activation focus\n";
    if (xDisplay == XDisplay::XWayland) {
        // The X server lets in only its own user; the test's user is let in too, and the
        // display's name is written once it does.
        config << "xwayland enable\n"
               << "exec sh -c 'xhost +si:localuser:" << OwnUserName() << " && echo \"$DISPLAY\" > \""
               << (Runtime() / "display").string() << ".new\" && mv \"" << (Runtime() / "display").string()
               << ".new\" \"" << (Runtime() / "display").string() << "\"'\n";
    } else {
        config << "xwayland disable\n";
    }
    // Closing flushes the text to the file, which must be complete before sway starts and reads
    // it.
    config.close();
    // Readable for the compositor's user whatever the test's umask.
    fs::permissions(Runtime() / "config", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                             fs::perms::others_read);

    ChildOptions options;
    options.argv = AsCompositorUser({"sway", "-c", (Runtime() / "config").string()});
    options.environment = {
        {"XDG_RUNTIME_DIR", Runtime().string()},
        {"HOME", Runtime().string()},
        {"WLR_BACKENDS", "headless"},
        {"WLR_HEADLESS_OUTPUTS", "1"},
        {"WLR_LIBINPUT_NO_DEVICES", "1"},
        {"WLR_RENDERER", "pixman"},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"SWAYSOCK", std::nullopt},
    };
    compositor_ = std::make_unique<ChildProcess>(options);
    // Each poll looks for everything afresh, since the sockets and the display file appear at
    // different times.
    const bool up = WaitUntil([&] {
        if (!compositor_->Running())
            return false;
        const auto wayland = FindSocket(Runtime(), "wayland-");
        const auto ipc = FindSocket(Runtime(), "sway-ipc.");
        if (!wayland || !ipc)
            return false;
        waylandSocket_ = wayland->string();
        ipcSocket_ = ipc->string();
        if (xDisplay == XDisplay::XWayland) {
            const std::string display = ReadWhole(Runtime() / "display");
            // The closing newline shows that the name is whole, and it is cut off: ":1\n" has
            // three characters, of which the first two are kept.
            if (display.empty() || display.back() != '\n')
                return false;
            xDisplay_ = display.substr(0, display.size() - 1);
        }
        return true;
    });
    if (!up)
        unavailable_ = "sway did not come up: " + compositor_->StandardError();
}

// Defined here, where TemporaryFolder is a complete type, as the unique_ptr to it needs for
// deletion.
SwaySession::~SwaySession()
{
    // The compositor goes before its folder.
    compositor_.reset();
}

const std::filesystem::path& SwaySession::Runtime() const
{
    return runtime_->Path();
}

// As root, {"sway", "-c", file} becomes {"setpriv", ..., "sway", "-c", file}; for any other user
// the command stays as it is. Only the compositor is started this way, while clients and helpers
// keep the test's user.
std::vector<std::string> SwaySession::AsCompositorUser(std::vector<std::string> argv) const
{
    if (geteuid() == 0)
        argv.insert(argv.begin(), {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    return argv;
}

EnvironmentChanges SwaySession::ClientEnvironment() const
{
    EnvironmentChanges changes = {
        {"WAYLAND_DISPLAY", waylandSocket_},
        {"XDG_RUNTIME_DIR", Runtime().string()},
        {"GDK_BACKEND", std::nullopt},
        {"NO_AT_BRIDGE", "1"},
        {"LSAN_OPTIONS", "print_suppressions=0:fast_unwind_on_malloc=0:suppressions=" DISCMENU_LEAK_SUPPRESSIONS},
    };
    // Without XWayland there is no name to give, and an inherited DISPLAY would lead clients to an
    // X server outside this session.
    if (xDisplay_.empty())
        changes.push_back({"DISPLAY", std::nullopt});
    else
        changes.push_back({"DISPLAY", xDisplay_});
    return changes;
}

std::unique_ptr<ChildProcess> SwaySession::Launch(std::vector<std::string> argv,
                                                  const std::filesystem::path& workingDirectory,
                                                  const EnvironmentChanges& more) const
{
    ChildOptions options;
    options.argv = std::move(argv);
    options.workingDirectory = workingDirectory;
    options.environment = ClientEnvironment();
    options.environment.insert(options.environment.end(), more.begin(), more.end());
    return std::make_unique<ChildProcess>(options);
}

// Asks sway anew at each call. A failed query gives an empty list, just as a session without
// windows does, so tests poll for what they expect.
std::vector<ViewInfo> SwaySession::Views() const
{
    std::vector<ViewInfo> views;
    ChildOptions options;
    options.argv = {"swaymsg", "-r", "-t", "get_tree"};
    options.environment = {{"SWAYSOCK", ipcSocket_}};
    ChildProcess query(options);
    // A wait that ran out has no exit code, and an empty optional also differs from 0, so it
    // counts as a failure.
    if (query.WaitForExit(kPatience) != 0)
        return views;
    JsonParser* parser = json_parser_new();
    const std::string tree = query.StandardOutput();
    if (json_parser_load_from_data(parser, tree.c_str(), static_cast<gssize>(tree.size()), nullptr))
        CollectViews(json_parser_get_root(parser), views);
    // The parser owns the nodes; the views hold copies of their strings and outlive it.
    g_object_unref(parser);
    return views;
}

std::vector<ViewInfo> SwaySession::ViewsOf(pid_t pid) const
{
    std::vector<ViewInfo> views;
    for (const ViewInfo& view : Views()) {
        if (view.pid == pid)
            views.push_back(view);
    }
    return views;
}

// Gives nothing when grim fails or its file yields no pixels. The file has one fixed name, so
// captures of one session must not overlap.
std::optional<Screenshot> SwaySession::Capture() const
{
    const fs::path file = Runtime() / "capture.png";
    ChildOptions options;
    options.argv = {"grim", file.string()};
    options.environment = ClientEnvironment();
    ChildProcess grim(options);
    if (grim.WaitForExit(kPatience) != 0)
        return std::nullopt;
    std::optional<Screenshot> picture;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = ReadPng(file, width, height);
    // The picture's origin is (0, 0), so its coordinates are those of the output, as PointAt takes
    // them.
    if (!pixels.empty())
        picture.emplace(0, 0, width, height, std::move(pixels));
    std::error_code ignored;
    fs::remove(file, ignored);
    return picture;
}

std::unique_ptr<ChildProcess> SwaySession::PointAt(int x, int y, bool click) const
{
    // The output's size goes along because the pointer protocol takes a position as a share of an
    // extent: 512 of 1024 is the middle.
    std::vector<std::string> argv = {DISCMENU_WAYLAND_POINTER, std::to_string(width_), std::to_string(height_),
                                     std::to_string(x), std::to_string(y)};
    if (click)
        argv.push_back("click");
    auto pointer = Launch(std::move(argv));
    // Ends early if the helper exits. The outcome is not reported here: callers compare its output
    // with "ready\n", and must keep the returned process for as long as the pointer should rest
    // there.
    WaitUntil([&] { return pointer->StandardOutput() == "ready\n" || !pointer->Running(); });
    return pointer;
}
