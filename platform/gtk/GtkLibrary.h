#pragma once

#include <gtk/gtk.h>

// The few GTK functions the menu calls. GTK serves only the message boxes, which most runs
// never show, so it is loaded when the first box is needed: starting the menu then costs
// neither the loading of GTK and the libraries it pulls in nor their memory.
struct GtkLibrary {
    void (*disable_setlocale)();
    gboolean (*init_check)(int* argc, char*** argv);
    GtkWidget* (*message_dialog_new)(GtkWindow* parent, GtkDialogFlags flags, GtkMessageType type,
                                     GtkButtonsType buttons, const gchar* format, ...);
    void (*message_dialog_format_secondary_text)(GtkMessageDialog* dialog, const gchar* format, ...);
    void (*message_dialog_set_image)(GtkMessageDialog* dialog, GtkWidget* image);
    GtkWidget* (*image_new_from_icon_name)(const gchar* name, GtkIconSize size);
    void (*window_set_title)(GtkWindow* window, const gchar* title);
    void (*window_present_with_time)(GtkWindow* window, guint32 time);
    void (*window_set_position)(GtkWindow* window, GtkWindowPosition position);
    GtkWidget* (*window_get_focus)(GtkWindow* window);
    void (*dialog_set_default_response)(GtkDialog* dialog, gint response);
    gint (*dialog_run)(GtkDialog* dialog);
    GdkDisplay* (*widget_get_display)(GtkWidget* widget);
    void (*widget_show)(GtkWidget* widget);
    void (*widget_realize)(GtkWidget* widget);
    GdkWindow* (*widget_get_window)(GtkWidget* widget);
    AtkObject* (*widget_get_accessible)(GtkWidget* widget);
    GType (*widget_get_type)();
    void (*widget_destroy)(GtkWidget* widget);
    void (*main_do_event)(GdkEvent* event);
};

// GTK, loaded on the first call; null when it is not installed or lacks a function.
const GtkLibrary* LoadGtk();
