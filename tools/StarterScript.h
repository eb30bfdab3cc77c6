#pragma once

#include <string>
#include <string_view>

// The starter a medium carries at its root (medium/autorun.sh of the source tree, built
// into the tool): it starts the menu program of the machine's processor from discmenu/ on
// the medium, even where the medium gives no execute bits, and writes nothing to it.
std::string_view StarterScript();

// The names a desktop looks for at a medium's root, in the order it looks.
inline constexpr const char* kStarterNames[] = {".autorun", "autorun", "autorun.sh"};

// Whether the file is a version of discmenu's starter, this one or an earlier one: every
// version opens with the same lines.
bool IsDiscmenuStarter(const std::string& path);
