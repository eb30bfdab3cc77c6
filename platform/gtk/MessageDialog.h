#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/Backend.h"

typedef struct _GdkWindow GdkWindow;
typedef struct _GtkWidget GtkWidget;
typedef struct _AtkObject AtkObject;

// Starts GTK on the display GDK has already opened, the first time a box is needed: a menu
// that shows no box never pays for GTK. False when GTK cannot start; later calls give the
// same answer without trying again.
bool StartGtk();

// The desktop's own modal message box with the icon of its kind and one OK button, a
// child of the menu window: the window manager or compositor keeps it with the menu and
// above it. GTK must have started.
class MessageDialog {
public:
    MessageDialog(const MessageText& message, const std::string& caption, MessageIcon icon, GdkWindow* parent);
    ~MessageDialog();
    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    // Puts the box on the screen.
    void Show();
    // Shows the box and returns once it has been dismissed and taken off the screen.
    void Run();
    // What assistive tools see of the box: an alert whose children are its sign, its texts
    // and its button.
    AtkObject* Accessible() const;
    // Brings the box back to the front with the keyboard focus: the answer to a click on
    // the menu while the box is up, whatever the window manager made of that click.
    void Present(std::uint32_t time);

private:
    GtkWidget* dialog_;
};
