#pragma once

#include <string>

#include "platform/shell/StartResult.h"

// Opens a URI (a document's file:// URI, a web or mail address) in the application the
// desktop associates with its type or scheme. Synchronous: returns once the application
// has been started or the desktop has none for it.
StartOutcome OpenInApplication(const std::string& uri);
