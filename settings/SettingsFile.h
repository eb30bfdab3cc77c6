#pragma once

#include <optional>
#include <string>

namespace settings {

// The settings file of the current directory, joined to it with exactly one separator and
// found as Windows names are (AUTORUN.INF does), whether or not it exists.
std::string SettingsFilePath();

// The settings file's name as the folder writes it (AUTORUN.INF, autorun.inf, ...), or
// nullopt when the folder has none.
std::optional<std::string> SettingsFileName();

}  // namespace settings
