#include "platform/gtk/MessageDialog.h"

#include "platform/accessibility/AtkLibrary.h"
#include "platform/gtk/GtkLibrary.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {

// The menu window is a plain GDK window, so GTK does not know the box has a parent and
// says so on standard error each time one is mapped. That note is the one message of its
// domain and level we drop; every other goes on to GLib's handler.
void DropParentlessDialogNote(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
{
    if (message && std::strstr(message, "without a transient parent"))
        return;
    g_log_default_handler(domain, level, message, data);
}

// Told once the box's activation has been: a screen reader reads the box as it is
// activated, then the button.
gboolean TellFocus(GtkWidget* dialog, GdkEvent*, gpointer)
{
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) {
            const GtkLibrary& gtk = *LoadGtk();
            const AtkLibrary* atk = LoadAtk();
            GtkWidget* focus = gtk.window_get_focus(static_cast<GtkWindow*>(data));
            if (atk && focus)
                atk->focus_tracker_notify(gtk.widget_get_accessible(focus));
            return G_SOURCE_REMOVE;
        },
        g_object_ref(dialog), g_object_unref);
    return FALSE;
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
        // GTK's accessibility hooks signals of its widget class as it starts, the class
        // being made by GTK's focus tracking, which ATK starts with the first tracker it is
        // given. Here the menu's bridge gave it the first, before GTK, so the class is made
        // first, or GTK hooks signals that do not exist yet.
        g_type_class_ref(gtk->widget_get_type());
        return gtk->init_check(nullptr, nullptr) != FALSE;
    }();
    return started;
}

MessageDialog::MessageDialog(const MessageText& message, const std::string& caption, MessageIcon icon,
                             GdkWindow* parent)
{
    const GtkLibrary& gtk = *LoadGtk();
    const bool warning = icon == MessageIcon::Warning;
    // The texts go in as arguments of "%s": they are shown as they are, never read as a
    // format or as markup.
    dialog_ = gtk.message_dialog_new(nullptr, GTK_DIALOG_MODAL, warning ? GTK_MESSAGE_WARNING : GTK_MESSAGE_ERROR,
                                     GTK_BUTTONS_OK, "%s", message.text.c_str());
    // A message dialog is a GtkDialog and a GtkWindow; the checked casts would need GTK's
    // type functions linked in.
    auto* window = reinterpret_cast<GtkWindow*>(dialog_);
    auto* box = reinterpret_cast<GtkMessageDialog*>(dialog_);
    if (!message.detail.empty())
        gtk.message_dialog_format_secondary_text(box, "%s", message.detail.c_str());
    // GTK 3's message dialog shows the icon of its kind only when it is given one.
    GtkWidget* image = gtk.image_new_from_icon_name(warning ? "dialog-warning" : "dialog-error", GTK_ICON_SIZE_DIALOG);
    gtk.message_dialog_set_image(box, image);
    gtk.widget_show(image);
    // The sign says what kind of message this is, to those who cannot see it too.
    if (const AtkLibrary* atk = LoadAtk()) {
        AtkObject* sign = gtk.widget_get_accessible(image);
        atk->object_set_name(sign, warning ? "Warning" : "Error");
    }
    gtk.window_set_title(window, caption.c_str());
    gtk.window_set_position(window, GTK_WIN_POS_CENTER);
    gtk.dialog_set_default_response(reinterpret_cast<GtkDialog*>(dialog_), GTK_RESPONSE_OK);
    // GTK follows the focus for assistive tools only where its accessibility started
    // before any other, and here the menu's came first: the box says itself which of its
    // buttons has the focus whenever it gets the desktop's.
    g_signal_connect(dialog_, "focus-in-event", G_CALLBACK(TellFocus), nullptr);
    if (parent) {
        // The parent goes on the box's own window, which exists once the box is realised;
        // GTK leaves it there when it maps the box.
        gtk.widget_realize(dialog_);
        gdk_window_set_transient_for(gtk.widget_get_window(dialog_), parent);
    }
}

MessageDialog::~MessageDialog()
{
    const GtkLibrary& gtk = *LoadGtk();
    GdkDisplay* display = gtk.widget_get_display(dialog_);
    gtk.widget_destroy(dialog_);
    gdk_display_flush(display);
}

void MessageDialog::Show()
{
    LoadGtk()->widget_show(dialog_);
}

AtkObject* MessageDialog::Accessible() const
{
    return LoadGtk()->widget_get_accessible(dialog_);
}

void MessageDialog::Run()
{
    LoadGtk()->dialog_run(reinterpret_cast<GtkDialog*>(dialog_));
}

void MessageDialog::Present(std::uint32_t time)
{
    LoadGtk()->window_present_with_time(reinterpret_cast<GtkWindow*>(dialog_), time);
}
