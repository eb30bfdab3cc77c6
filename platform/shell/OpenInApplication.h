#pragma once

#include <cstdint>
#include <string>

// Opens a URI (a document's file:// URI, a web or mail address) in the application the
// desktop associates with its type or scheme. Synchronous: returns once the application
// has been started or the desktop has none for it.
std::int32_t OpenInApplication(const std::string& uri);
