#pragma once

#include <string>

class MenuProbe;

// Everything the menu read from the settings file, as one JSON object.
std::string SettingsJson(MenuProbe& probe, int colorDepth);
