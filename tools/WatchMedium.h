#pragma once

#include <string>

// Renders the medium of the current directory into `folder` as --render-all does, with a
// contact sheet that reloads itself, and renders it again whenever autorun.inf or a
// picture it names changes, until SIGINT or SIGTERM. Returns the exit status: 0 when
// stopped so, 1 when the first render can't be written.
int WatchMedium(const std::string& folder, int colorDepth);
