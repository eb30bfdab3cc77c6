#pragma once

#include <string>

// Makes `folder` (and its parents, where missing) a medium to start from: an autorun.inf
// with every key the menu reads, commented, in Windows line ends; placeholder pictures of
// the sizes the menu shows; a sample install script and a read-me; then the program and
// the starter, as --make-medium puts them. Writes nothing when any of its files exists
// already. Returns the exit status: 0 when all is in place, 1 when not.
int NewMedium(const std::string& folder);
