#pragma once

#include <string>

namespace presentation {
struct MediumSnapshot;
}

// Everything the menu reads from a loaded medium's settings file, as one JSON object, with
// why the file gave no text if it did not, and the error box a failing integer shows.
// `failed` tells whether there was one.
std::string SettingsJson(const presentation::MediumSnapshot& medium, bool& failed);
