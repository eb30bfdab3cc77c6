// The limit of the menu's design: a bare GDK window painted with cairo and Pango, the way
// the menu's backend does it (no GTK widget, GDK's OpenGL probe switched off), and nothing
// else. A pointer move repaints a small box at the pointer, as the menu repaints an item.
#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <cstdlib>

#include "bench/startup/PeerWindow.h"

namespace {

// Shared by main and HandleEvent through the handler's data pointer, so it has to outlive the main
// loop. The hover box is empty until the first pointer move and then draws nothing.
struct Peer {
    GdkWindow* window = nullptr;
    GMainLoop* loop = nullptr;
    PangoLayout* layout = nullptr;
    GdkRectangle hoverBox{0, 0, 0, 0};
};

// Drawing is limited to the region, so a pointer move costs only the boxes it touched. The
// background goes first and wipes the old box, and the text comes last. The cairo context belongs
// to the drawing context and is not freed here.
void Paint(Peer& peer, const cairo_region_t* region)
{
    GdkDrawingContext* context = gdk_window_begin_draw_frame(peer.window, region);
    cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
    cairo_set_source_rgb(cr, kPeerRed, kPeerGreen, kPeerBlue);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, peer.hoverBox.x, peer.hoverBox.y, peer.hoverBox.width, peer.hoverBox.height);
    cairo_fill(cr);
    // The layout needs a cairo context, so the first paint creates it and later ones reuse it.
    // Pango copies the font description, which can therefore be freed at once.
    if (!peer.layout) {
        peer.layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Arial Bold 12");
        pango_layout_set_font_description(peer.layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(peer.layout, kPeerText, -1);
    }
    cairo_move_to(cr, 8, 8);
    pango_cairo_show_layout(cr, peer.layout);
    gdk_window_end_draw_frame(peer.window, context);
}

void HandleEvent(GdkEvent* event, gpointer data)
{
    Peer& peer = *static_cast<Peer*>(data);
    switch (event->type) {
    case GDK_EXPOSE:
        Paint(peer, event->expose.region);
        break;
    case GDK_MOTION_NOTIFY:
        // The old box is invalidated before its position is overwritten, otherwise it would stay
        // on the screen. Nothing is painted here: GDK sends an expose for the invalid region
        // later.
        gdk_window_invalidate_rect(peer.window, &peer.hoverBox, FALSE);
        peer.hoverBox = {static_cast<int>(event->motion.x), static_cast<int>(event->motion.y), kPeerHoverBoxWidth,
                         kPeerHoverBoxHeight};
        gdk_window_invalidate_rect(peer.window, &peer.hoverBox, FALSE);
        break;
    // A close request only stops the loop; main then cleans up and returns 0, the exit code that
    // the driver expects.
    case GDK_DELETE:
        g_main_loop_quit(peer.loop);
        break;
    default:
        break;
    }
}

}  // namespace

int main()
{
    // Has to be in the environment before GDK is initialised.
    setenv("GDK_GL", "disable", 1);
    if (!gdk_init_check(nullptr, nullptr))
        return 1;
    Peer peer;
    peer.loop = g_main_loop_new(nullptr, FALSE);
    GdkScreen* screen = gdk_screen_get_default();
    GdkRectangle monitor;
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &monitor);
    GdkWindowAttr attributes{};
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    attributes.wclass = GDK_INPUT_OUTPUT;
    // The driver computes the probe's place from a centred window, so this position is part of the
    // measurement.
    attributes.x = monitor.x + (monitor.width - kPeerWidth) / 2;
    attributes.y = monitor.y + (monitor.height - kPeerHeight) / 2;
    attributes.width = kPeerWidth;
    attributes.height = kPeerHeight;
    attributes.event_mask = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_STRUCTURE_MASK;
    // The two flags mark x and y as set; without them GDK ignores the position.
    peer.window = gdk_window_new(gdk_screen_get_root_window(screen), &attributes, GDK_WA_X | GDK_WA_Y);
    gdk_window_set_decorations(peer.window, static_cast<GdkWMDecoration>(0));
    // Installed before the window is shown, so that the first expose reaches it.
    gdk_event_handler_set(HandleEvent, &peer, nullptr);
    gdk_window_show(peer.window);
    g_main_loop_run(peer.loop);
    gdk_window_destroy(peer.window);
    // Still null if the window was closed before its first paint.
    if (peer.layout)
        g_object_unref(peer.layout);
    g_main_loop_unref(peer.loop);
    return 0;
}
