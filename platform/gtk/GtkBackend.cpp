#include "platform/gtk/GtkBackend.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/TForm.h"
#include "platform/gtk/ScopedEnvironment.h"

// After the program's own headers: Xlib's macros (None, Bool) would rename their names.
#include <gdk/gdkx.h>

namespace {

std::string NoDisplayReason()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "no display to show the menu on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    std::string name = x11 && *x11 ? x11 : wayland;
    return "cannot open the display " + name;
}

}  // namespace

std::unique_ptr<GtkBackend> GtkBackend::Open(StartupNotification startup, std::string& error)
{
    // The name the desktop knows the menu's windows by (WM_CLASS), whatever the file is called.
    g_set_prgname("discmenu");
    // A Wayland session nearly always offers an X display as well (XWayland), and there
    // the menu is centred and its tooltips are placed as the program defines, which a
    // Wayland client may not do. Native Wayland serves where there is no X display; a
    // GDK_BACKEND the user set still decides. GDK keeps a copy of the list for good, so it
    // is given once per process.
    static const bool backendsChosen = (gdk_set_allowed_backends("x11,wayland"), true);
    (void)backendsChosen;
    GdkDisplay* display = nullptr;
    {
        // The menu draws with cairo alone, and GDK's OpenGL probe would only delay the first
        // frame; the switch is lifted again so the programs the menu starts do not inherit it.
        const ScopedEnvironment noOpenGl("GDK_GL", "disable");
        // No arguments: GDK's options on the command line are not the menu's to take.
        if (gdk_init_check(nullptr, nullptr))
            display = gdk_display_get_default();
    }
    if (!display) {
        error = NoDisplayReason();
        return nullptr;
    }
    std::unique_ptr<GtkBackend> backend(new GtkBackend(display, std::move(startup)));
    gdk_event_handler_set(HandleEvent, backend.get(), nullptr);
    return backend;
}

GtkBackend::GtkBackend(GdkDisplay* display, StartupNotification startup)
    : display_(display), loop_(g_main_loop_new(nullptr, FALSE)), startup_(std::move(startup)), cursors_(display),
      tooltip_(display)
{
}

GtkBackend::~GtkBackend()
{
    gdk_event_handler_set(nullptr, nullptr, nullptr);
    for (const unsigned source : {accessibilityIdle_, completionIdle_}) {
        if (source)
            g_source_remove(source);
    }
    if (window_)
        gdk_window_destroy(window_);
    g_main_loop_unref(loop_);
    gdk_display_flush(display_);
}

void GtkBackend::PrepareWindow(int width, int height)
{
    if (!window_)
        MakeWindow(width, height);
}

void GtkBackend::CreateWindow(TForm& form)
{
    form_ = &form;
    if (window_ && (gdk_window_get_width(window_) != form.Width() || gdk_window_get_height(window_) != form.Height())) {
        gdk_window_destroy(window_);
        window_ = nullptr;
    }
    if (!window_)
        MakeWindow(form.Width(), form.Height());
}

void GtkBackend::MakeWindow(int width, int height)
{
    GdkWindowAttr attributes{};
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.width = width;
    attributes.height = height;
    attributes.title = const_cast<gchar*>(title_.c_str());
    attributes.type_hint = GDK_WINDOW_TYPE_HINT_NORMAL;
    // The pair GTK gives its own windows, so the box and the menu group as one program.
    attributes.wmclass_name = const_cast<gchar*>(g_get_prgname());
    attributes.wmclass_class = const_cast<gchar*>(gdk_get_program_class());
    attributes.event_mask = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                            GDK_BUTTON_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                            GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK;
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display_));
    window_ = gdk_window_new(root, &attributes, GDK_WA_TITLE | GDK_WA_TYPE_HINT | GDK_WA_WMCLASS);

    gdk_window_set_decorations(window_, static_cast<GdkWMDecoration>(0));
    // Movable, minimisable and closable from the taskbar, but never resized or maximised.
    gdk_window_set_functions(window_, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE));
    GdkGeometry geometry{};
    geometry.min_width = geometry.max_width = width;
    geometry.min_height = geometry.max_height = height;
    gdk_window_set_geometry_hints(window_, &geometry, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    ApplyIcon();
    gdk_window_set_cursor(window_, cursors_.For(cursor_));
    startup_.Attach(display_);
}

void GtkBackend::ShowWindow(int left, int top)
{
    if (!window_)
        return;
    // The position is the user's choice as far as a window manager is concerned, so it
    // keeps the centring instead of placing the window by its own rules.
    GdkGeometry geometry{};
    geometry.min_width = geometry.max_width = gdk_window_get_width(window_);
    geometry.min_height = geometry.max_height = gdk_window_get_height(window_);
    gdk_window_set_geometry_hints(window_, &geometry,
                                  static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE |
                                                              GDK_HINT_POS | GDK_HINT_USER_POS));
    gdk_window_move(window_, left, top);
    gdk_window_show(window_);
    windowShown_ = true;
    gdk_display_flush(display_);
}

void GtkBackend::BringToFront(const std::string& request)
{
    // Before its first showing the window is still hidden for the show sequence: it comes
    // when that is done, centred, and the box that holds it up comes forward instead.
    StartupNotification launch = StartupNotification::FromRequest(request);
    if (windowShown_)
        launch.Activate(display_, window_);
    // A box that is up stays in front of the menu it belongs to, with the focus.
    if (!openBoxes_.empty())
        openBoxes_.back()->Present(GDK_CURRENT_TIME);
}

void GtkBackend::SetTitle(const std::string& title)
{
    title_ = title;
    if (window_)
        gdk_window_set_title(window_, title_.c_str());
}

void GtkBackend::SetIcon(cairo_surface_t* icon)
{
    if (!icon || cairo_image_surface_get_format(icon) != CAIRO_FORMAT_ARGB32)
        return;
    cairo_surface_flush(icon);
    const int width = cairo_image_surface_get_width(icon);
    const int height = cairo_image_surface_get_height(icon);
    const int stride = cairo_image_surface_get_stride(icon);
    const unsigned char* data = cairo_image_surface_get_data(icon);
    // The taskbar's picture as desktops read it (_NET_WM_ICON): its width and height, then
    // each pixel as ARGB that is not premultiplied, one to a long. GDK's icon list, which
    // sets the same property from a pixbuf, cost the start 0.9 ms and some 300 KB of code
    // paged in before the first frame.
    icon_.assign({width, height});
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t alpha = pixel >> 24;
            const auto straight = [&](int shift) -> std::uint32_t {
                const std::uint32_t channel = (pixel >> shift) & 0xFF;
                return alpha ? std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha) << shift : 0;
            };
            icon_.push_back(static_cast<long>((alpha << 24) | straight(16) | straight(8) | straight(0)));
        }
    }
    ApplyIcon();
}

void GtkBackend::ApplyIcon()
{
    // Under Wayland the compositor takes the picture from the desktop file.
    if (!window_ || icon_.empty() || !GDK_IS_X11_DISPLAY(display_))
        return;
    gdk_property_change(window_, gdk_atom_intern_static_string("_NET_WM_ICON"), gdk_atom_intern_static_string("CARDINAL"),
                        32, GDK_PROP_MODE_REPLACE, reinterpret_cast<const guchar*>(icon_.data()),
                        static_cast<int>(icon_.size()));
}

void GtkBackend::Invalidate(const TRect& rect)
{
    if (!window_ || rect.IsEmpty())
        return;
    const GdkRectangle area{rect.left, rect.top, rect.Width(), rect.Height()};
    gdk_window_invalidate_rect(window_, &area, FALSE);
}

void GtkBackend::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (!window_)
        return;
    gdk_window_set_cursor(window_, cursors_.For(cursor));
    // A cursor change is the answer to a click or a move: it must not wait for the next
    // round of the event loop.
    gdk_display_flush(display_);
}

void GtkBackend::ShowTooltip(const std::string& text, const TRect& pointer)
{
    if (window_)
        tooltip_.Show(text, window_, {pointer.left, pointer.top, pointer.Width(), pointer.Height()});
}

void GtkBackend::HideTooltip()
{
    tooltip_.Hide();
}

MonitorGeometry GtkBackend::PrimaryMonitor()
{
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display_);
    if (!monitor)
        monitor = gdk_display_get_monitor(display_, 0);
    GdkRectangle area{};
    if (monitor) {
        gdk_monitor_get_geometry(monitor, &area);
    } else {
        GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display_));
        gdk_window_get_geometry(root, &area.x, &area.y, &area.width, &area.height);
    }
    return {area.x, area.y, area.width, area.height};
}

int GtkBackend::ColorDepth()
{
    return gdk_visual_get_depth(gdk_screen_get_system_visual(gdk_display_get_default_screen(display_)));
}

void GtkBackend::MessageBox(const MessageText& message, const std::string& caption, MessageIcon icon)
{
    if (!gtkStarted_) {
        StartAccessibility();
        if (!StartGtk()) {
            std::fprintf(stderr, "%s\n", message.text.c_str());
            if (!message.detail.empty())
                std::fprintf(stderr, "%s\n", message.detail.c_str());
            return;
        }
        gtkStarted_ = true;
        // GTK put its own event handler in place of ours: take the menu's windows back and
        // pass it everything else.
        gdk_event_handler_set(HandleEvent, this, nullptr);
    }
    // The error box of a failed show sequence comes before the menu is on the screen: a
    // window manager may keep a child of a window not yet shown out of sight with it.
    MessageDialog box(message, caption, icon, windowShown_ ? window_ : nullptr);
    openBoxes_.push_back(&box);
    // GTK's own tree holds the box out of the bus's sight: it goes under the menu's
    // application, named by its title, once GTK has put it on the screen.
    box.Show();
    if (accessibility_)
        accessibility_->WindowShown(box.Accessible(), caption);
    box.Run();
    if (accessibility_)
        accessibility_->WindowHidden(box.Accessible());
    openBoxes_.pop_back();
}

std::uint64_t GtkBackend::StartTimer(unsigned milliseconds, std::function<void()> callback)
{
    return timers_.Start(milliseconds, std::move(callback));
}

void GtkBackend::StopTimer(std::uint64_t id)
{
    timers_.Stop(id);
}

void GtkBackend::RunLoop()
{
    if (!quitRequested_)
        g_main_loop_run(loop_);
}

void GtkBackend::Quit()
{
    quitRequested_ = true;
    g_main_loop_quit(loop_);
}
