#pragma once

#include <string>

// Puts the menu program (the discmenu beside this tool, or the build tree's) and the
// starter autorun.sh into `folder`, the folder that is to become a medium's root, and says
// what it did. An autorun.sh that is not discmenu's starter is never replaced. Returns the
// exit status: 0 when both are in place, 1 when one is not.
int MakeMedium(const std::string& folder);
