#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/shell/StartResult.h"

// Opens a URI (a document's file:// URI, a web or mail address) in the application the
// desktop associates with its type or scheme. Synchronous: returns once the application
// has been started or the desktop has none for it.
StartOutcome OpenInApplication(const std::string& uri);

// The application that OpenInApplication would start for a URI, as the desktop's
// database names it.
struct DesktopApplication {
    std::string name;  // as menus show it ("Text Editor")
    std::string id;    // its desktop entry ("org.gnome.TextEditor.desktop"); may be empty
};

// Looks the application up without starting it: none, with the start result of the
// failure in `failure`, where the desktop has none for it.
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& uri, std::int32_t& failure);
