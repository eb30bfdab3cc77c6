/*
 * Loads the current directory's medium for checking, once per language, and turns a language
 * option into a list of preferences. The base load comes first because its profile tells which
 * languages the other loads are for.
 */
#include "tools/MediumLanguages.h"

#include "platform/system/Files.h"
#include "settings/MenuLanguage.h"

std::vector<presentation::MediumSnapshot> LoadEveryLanguage(int colorDepth)
{
    const std::string folder = GetCurrentDir();
    std::vector<presentation::MediumSnapshot> media;
    media.push_back(presentation::LoadMedium(folder, colorDepth, presentation::LoadPurpose::Check));
    for (const std::string& language : settings::LanguagesOf(media.front().profile)) {
        const std::vector<std::string> preference{language};
        media.push_back(presentation::LoadMedium(folder, colorDepth, presentation::LoadPurpose::Check, preference));
    }
    return media;
}

std::optional<std::vector<std::string>> LanguagesAskedFor(const char* option)
{
    if (!option)
        return settings::EnvironmentLanguagePreferences();
    const std::string_view language(option);
    // An empty option is not a missing one: it gives an empty list, where a null option takes the
    // environment's preferences.
    if (language.empty())
        return std::vector<std::string>{};
    if (!settings::IsLanguageCode(language))
        return std::nullopt;
    // Read as the locale of a user who asks for nothing else.
    return settings::LanguagePreferences({{}, {}, {}, language});
}

std::string LanguageLabel(const presentation::MediumSnapshot& medium)
{
    return medium.language.value_or("base");
}
