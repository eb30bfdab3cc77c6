#pragma once

#include <string_view>

// The starter a medium carries at its root (medium/autorun.sh of the source tree, built
// into the tool): it starts the menu program of the machine's processor from discmenu/ on
// the medium, even where the medium gives no execute bits, and writes nothing to it.
std::string_view StarterScript();

// The names a desktop looks for at a medium's root, in the order it looks.
inline constexpr const char* kStarterNames[] = {".autorun", "autorun", "autorun.sh"};
