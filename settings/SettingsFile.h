#pragma once

#include <string>

namespace settings {

// The settings file of a medium's root folder, joined to it with exactly one separator and
// found as Windows names are (AUTORUN.INF does), whether or not it exists.
std::string SettingsFilePath(const std::string& folder);

}  // namespace settings
