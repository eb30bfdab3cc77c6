#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Changes to a process's environment: a value sets the variable, none removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// This process's environment with the changes made, as NAME=VALUE texts.
std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes);

// The texts as the null-terminated array exec and spawn take; valid while the texts are.
std::vector<char*> NullTerminated(std::vector<std::string>& texts);
