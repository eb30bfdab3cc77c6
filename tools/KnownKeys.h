#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sections and keys the menu reads, as the settings schema lists them, for telling a
// typo from a setting. Names compare without regard to letter case.

// The section the menu reads under this name, as the schema spells it, or nullopt.
std::optional<std::string_view> KnownSection(std::string_view name);
// Every section the menu reads.
std::vector<std::string> KnownSectionNames();
// The keys of a section of ZVK-Product or ZVK-Layout (none for ZVK-Menu, whose keys are
// item keys).
std::vector<std::string> KeyNames(std::string_view section);

// The section Windows reads to start a medium: a medium for both systems has one, which
// the menu leaves alone.
inline constexpr std::string_view kWindowsAutorunSection = "autorun";
bool IsWindowsAutorunSection(std::string_view name);

// Whether the menu reads a key of this name in this known section.
bool IsKnownKey(std::string_view section, std::string_view key);

// A known name within two edits of a misspelt one, for "did you mean".
std::optional<std::string> NearestName(std::string_view name, const std::vector<std::string>& candidates);

// Why the menu never reads a key of ZVK-Menu that looks like an item key, or nullopt when
// it does not look like one.
std::optional<std::string> ItemKeyProblem(std::string_view key);
