#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sections and keys the menu reads, for telling a typo from a setting.
struct KnownSection {
    std::string_view name;
    std::vector<std::string_view> keys;  // empty for ZVK-Menu, whose keys follow ItemKey
};

const std::vector<KnownSection>& KnownSections();

// The known section a name means (compared without regard to case), or null.
const KnownSection* FindKnownSection(std::string_view name);

// Whether the menu reads a key of this name in this known section.
bool IsKnownKey(const KnownSection& section, std::string_view key);

// A known name within two edits of a misspelt one, for "did you mean".
std::optional<std::string> NearestName(std::string_view name, const std::vector<std::string>& candidates);

// Why the menu never reads a key of ZVK-Menu that looks like an item key, or nullopt when
// it does not look like one.
std::optional<std::string> ItemKeyProblem(std::string_view key);
