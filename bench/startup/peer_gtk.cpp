// A bare GTK 3 window of the menu's size, as anyone would write one: a drawing area that
// paints the peers' colour and a line of text.
#include <gtk/gtk.h>

#include "bench/startup/PeerWindow.h"

namespace {

gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer)
{
    cairo_set_source_rgb(cr, kPeerRed, kPeerGreen, kPeerBlue);
    cairo_paint(cr);
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, kPeerText);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 8, 8);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), kPeerWidth, kPeerHeight);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, kPeerWidth, kPeerHeight);
    g_signal_connect(area, "draw", G_CALLBACK(Draw), nullptr);
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
