#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProfileFile.h"

namespace settings {

// The variables the user's language is found in, as the process has them; an empty value
// counts as unset, as it does for the C library.
struct LocaleEnvironment {
    std::string_view language;    // LANGUAGE: preferences separated by ":"
    std::string_view lcAll;       // LC_ALL
    std::string_view lcMessages;  // LC_MESSAGES
    std::string_view lang;        // LANG
};

// The suffixes of language sections to look for, best first, found the way gettext finds
// the language of messages: the locale is the first of LC_ALL, LC_MESSAGES and LANG that
// is set; under "C" or "POSIX" (or none) there is no preference at all, and LANGUAGE is
// ignored too. Otherwise LANGUAGE, when set, lists the preferences, else the locale is the
// only one. Codeset and modifier are dropped ("de_AT.UTF-8@euro" is "de_AT"), each
// "ll_CC" is followed by its "ll", and anything that is no language code is skipped.
// Suffixes are spelt "ll" or "ll_CC".
std::vector<std::string> LanguagePreferences(const LocaleEnvironment& environment);
// The same for the environment of this process.
std::vector<std::string> EnvironmentLanguagePreferences();

// Whether a section suffix names a language: two or three letters (ISO 639), optionally
// "_" and a country of two letters or a region of three digits, in any letter case.
bool IsLanguageCode(std::string_view suffix);

// A section name split at its last "." into the base section it overrides and the suffix:
// "ZVK-Menu.de_AT" gives "ZVK-Menu" and "de_AT" when the base is one the menu reads (in any
// letter case; the base is returned as the schema spells it). Nothing for other names.
struct LanguageSectionName {
    std::string_view base;
    std::string_view suffix;
};
std::optional<LanguageSectionName> SplitLanguageSection(std::string_view section);

// The name of the section of `base` for `language`: "ZVK-Menu" and "de" give "ZVK-Menu.de".
std::string LanguageSection(std::string_view base, std::string_view language);

// The first preference for which the file has a section of any base section, as the
// preference spells it; nothing when none matches and the base sections are read alone.
std::optional<std::string> ChooseLanguage(const ProfileFile& profile, std::span<const std::string> preferences);

// Every distinct language the file gives sections for (sections whose suffix is a
// language code), in the order they first appear, spelt "ll" or "ll_CC".
std::vector<std::string> LanguagesOf(const ProfileFile& profile);

// The sections a reading takes its values from: the base sections, each overridden key by
// key by its section of one language. A key the language section does not give, or gives
// empty, is the base section's; for a language with a country ("de_AT") the sections of
// the language alone ("de") come between.
class LanguageSections {
public:
    // An empty language reads the base sections alone.
    LanguageSections(const ProfileFile& profile, std::string_view language);

    // The entry the menu reads for a key of a base section, or null. Sections the menu
    // does not read (Windows's [autorun]) have no language sections.
    const ProfileEntry* Find(std::string_view base, std::string_view key) const;
    // Its value cut to the first kValueCharacters characters; empty when there is none.
    std::string Read(std::string_view base, std::string_view key) const;

    const ProfileFile& Profile() const { return profile_; }
    const std::string& Language() const { return language_; }

private:
    const ProfileFile& profile_;
    std::string language_;
    std::vector<std::string> suffixes_;  // looked into in this order, before the base
};

}  // namespace settings
