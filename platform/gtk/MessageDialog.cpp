#include "platform/gtk/MessageDialog.h"

#include "platform/gtk/GtkLibrary.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {

// Our boxes have no GTK parent window to be transient for (the menu window is a plain GDK
// window), and GTK says so on standard error each time one is mapped. That note is the
// one message of its domain and level we drop; every other goes on to GLib's handler.
void DropParentlessDialogNote(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
{
    if (message && std::strstr(message, "without a transient parent"))
        return;
    g_log_default_handler(domain, level, message, data);
}

}  // namespace

bool StartGtk()
{
    static const bool started = [] {
        const GtkLibrary* gtk = LoadGtk();
        if (!gtk)
            return false;
        // The locale is the program's to choose at start; GTK must not change it behind
        // the program's back halfway through a run.
        gtk->disable_setlocale();
        g_log_set_handler("Gtk", G_LOG_LEVEL_MESSAGE, DropParentlessDialogNote, nullptr);
        return gtk->init_check(nullptr, nullptr) != FALSE;
    }();
    return started;
}

void RunMessageDialog(const std::string& text, const std::string& caption, MessageIcon icon)
{
    const GtkLibrary& gtk = *LoadGtk();
    const GtkMessageType type = icon == MessageIcon::Warning ? GTK_MESSAGE_WARNING : GTK_MESSAGE_ERROR;
    // The text goes in as an argument of "%s": it is shown as it is, never read as a format
    // or as markup.
    GtkWidget* dialog = gtk.message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s", text.c_str());
    // A message dialog is a GtkDialog and a GtkWindow; the checked casts would need GTK's
    // type functions linked in.
    auto* window = reinterpret_cast<GtkWindow*>(dialog);
    auto* box = reinterpret_cast<GtkDialog*>(dialog);
    gtk.window_set_title(window, caption.c_str());
    gtk.window_set_position(window, GTK_WIN_POS_CENTER);
    gtk.dialog_set_default_response(box, GTK_RESPONSE_OK);
    gtk.dialog_run(box);
    GdkDisplay* display = gtk.widget_get_display(dialog);
    gtk.widget_destroy(dialog);
    gdk_display_flush(display);
}
