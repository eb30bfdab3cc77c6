/*
 * Looks up GTK's functions by name at run time and keeps them in one table of pointers, through
 * which the message box code makes its GTK calls. StartGtk tests the result for null;
 * MessageDialog dereferences it untested, so StartGtk must have succeeded first.
 */
#include "platform/gtk/GtkLibrary.h"

#include "platform/system/ModuleSymbols.h"

// The static local is initialised once, even if several threads call first together. A null result
// is kept too, so a failed load is not tried again in this run.
const GtkLibrary* LoadGtk()
{
    // The same major version as the GDK the menu runs on; it joins the GDK already in the
    // process instead of bringing its own.
    static const GtkLibrary* loaded = LoadResident<GtkLibrary>("libgtk-3.so.0", [](GModule* module, GtkLibrary& library) {
        // The chain stops at the first name that fails and returns false, so one missing function
        // rejects the whole table. A pointer added to GtkLibrary needs its own entry here, and its
        // signature must match GTK's, since a symbol name carries no types.
        return Resolve(module, "gtk_disable_setlocale", library.disable_setlocale) &&
               Resolve(module, "gtk_init_check", library.init_check) &&
               Resolve(module, "gtk_message_dialog_new", library.message_dialog_new) &&
               Resolve(module, "gtk_message_dialog_format_secondary_text", library.message_dialog_format_secondary_text) &&
               Resolve(module, "gtk_message_dialog_set_image", library.message_dialog_set_image) &&
               Resolve(module, "gtk_image_new_from_icon_name", library.image_new_from_icon_name) &&
               Resolve(module, "gtk_window_set_title", library.window_set_title) &&
               Resolve(module, "gtk_window_present_with_time", library.window_present_with_time) &&
               Resolve(module, "gtk_window_set_position", library.window_set_position) &&
               Resolve(module, "gtk_window_get_focus", library.window_get_focus) &&
               Resolve(module, "gtk_dialog_set_default_response", library.dialog_set_default_response) &&
               Resolve(module, "gtk_dialog_run", library.dialog_run) &&
               Resolve(module, "gtk_widget_get_display", library.widget_get_display) &&
               Resolve(module, "gtk_widget_show", library.widget_show) &&
               Resolve(module, "gtk_widget_realize", library.widget_realize) &&
               Resolve(module, "gtk_widget_get_window", library.widget_get_window) &&
               Resolve(module, "gtk_widget_get_accessible", library.widget_get_accessible) &&
               Resolve(module, "gtk_widget_get_type", library.widget_get_type) &&
               Resolve(module, "gtk_widget_destroy", library.widget_destroy) &&
               Resolve(module, "gtk_main_do_event", library.main_do_event);
    });
    return loaded;
}
