#pragma once

#include <string>

// Everything the menu reads from the settings file of the current directory on a display
// of `colorDepth` bits per pixel, as one JSON object, with the error box a failing integer
// shows. `failed` tells whether there was one.
std::string SettingsJson(int colorDepth, bool& failed);
