#pragma once

#include <optional>
#include <string>

// A note for a name from the settings file that the resolver found only by reading "\" as
// "/" or by ignoring letter case, or nullopt when it names the entry exactly as written.
std::optional<std::string> ConvertedNameNote(const std::string& name);

// Where a name from the settings file is found on the medium, as a path relative to its
// root, or nullopt when it names no file or folder there.
std::optional<std::string> FoundOnMedium(const std::string& name);

// The name of a file or folder on the medium nearest to one that names none (within two
// edits, ignoring letter case), written with "\" where the name uses it, or nullopt.
std::optional<std::string> NearestOnMedium(const std::string& name);
