#pragma once

#include <string>

#include "platform/controls/Backend.h"

// Starts GTK on the display GDK has already opened, the first time a box is needed: a menu
// that shows no box never pays for GTK. False when GTK cannot start; later calls give the
// same answer without trying again.
bool StartGtk();

// The desktop's own modal message box with one OK button, centred on the screen; returns
// once it has been dismissed and taken off the screen. GTK must have started.
void RunMessageDialog(const std::string& text, const std::string& caption, MessageIcon icon);
