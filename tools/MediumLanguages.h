#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/MediumSnapshot.h"

// The medium of the current directory as the menu reads it for each language its
// settings file has sections for: first with the base sections alone, then once for each
// language in the order its sections first appear. What the author sees of every menu a
// user may get.
std::vector<presentation::MediumSnapshot> LoadEveryLanguage(int colorDepth);

// The language preferences that --lang asks for: "de_AT" tries de_AT, then de; "" the base
// sections alone; no option, what the environment prefers, as the menu does. Nothing when
// the option names no language code.
std::optional<std::vector<std::string>> LanguagesAskedFor(const char* option);

// How a finding, a tab or a folder names the menu of a load: "de_AT", or "base".
std::string LanguageLabel(const presentation::MediumSnapshot& medium);
