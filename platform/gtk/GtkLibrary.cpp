#include "platform/gtk/GtkLibrary.h"

#include "platform/system/ModuleSymbols.h"

const GtkLibrary* LoadGtk()
{
    static const GtkLibrary* loaded = []() -> const GtkLibrary* {
        // The same major version as the GDK the menu runs on; it joins the GDK already in
        // the process instead of bringing its own.
        GModule* module = g_module_open("libgtk-3.so.0", static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
        if (!module)
            return nullptr;
        static GtkLibrary library;
        const bool complete = Resolve(module, "gtk_disable_setlocale", library.disable_setlocale) &&
                              Resolve(module, "gtk_init_check", library.init_check) &&
                              Resolve(module, "gtk_message_dialog_new", library.message_dialog_new) &&
                              Resolve(module, "gtk_window_set_title", library.window_set_title) &&
                              Resolve(module, "gtk_window_set_position", library.window_set_position) &&
                              Resolve(module, "gtk_dialog_set_default_response", library.dialog_set_default_response) &&
                              Resolve(module, "gtk_dialog_run", library.dialog_run) &&
                              Resolve(module, "gtk_widget_get_display", library.widget_get_display) &&
                              Resolve(module, "gtk_widget_destroy", library.widget_destroy) &&
                              Resolve(module, "gtk_main_do_event", library.main_do_event);
        // GTK stays loaded for the rest of the run once it has started; an incomplete one
        // is not used at all.
        if (!complete) {
            g_module_close(module);
            return nullptr;
        }
        g_module_make_resident(module);
        return &library;
    }();
    return loaded;
}
