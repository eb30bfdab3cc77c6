#pragma once

#include <string>
#include <vector>

#include "platform/shell/StartResult.h"

// Starts a program with exactly these arguments (the first is the program's path, taken
// as it is, never searched for), in the current directory, with the menu's environment
// and standard input from /dev/null. Returns as soon as the program has been executed or
// its execution has failed; the program is not waited for and leaves no zombie behind.
StartOutcome StartProgram(const std::vector<std::string>& arguments);
