/*
 * Works out which language the menu speaks and reads settings in it. Locale variables become an
 * ordered list of codes, ChooseLanguage picks the first one the profile has a section for, and
 * LanguageSections then looks each key up in that language before the base section. Codes are
 * brought to one spelling before they are listed, so that duplicates are recognised.
 */
#include "settings/MenuLanguage.h"

#include <algorithm>
#include <cstdlib>

#include "platform/system/CaseFolding.h"
#include "settings/SettingsSchema.h"

namespace settings {

namespace {

bool IsAsciiLetter(char c)
{
    // Plain ranges answer alike under every C locale, and a negative char simply falls outside
    // them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllOf(std::string_view text, bool (*test)(char))
{
    // True for empty text, so callers check the length as well.
    return std::all_of(text.begin(), text.end(), test);
}

// "de_at" is spelt "de_AT", as locale names spell it; the suffix is a language code.
std::string Canonical(std::string_view suffix)
{
    std::string spelt(suffix);
    // Without an underscore this is npos, which lies above every index, so the whole suffix is
    // lower-cased.
    const std::size_t underscore = spelt.find('_');
    for (std::size_t i = 0; i < spelt.size(); ++i) {
        const char c = spelt[i];
        if (i < underscore && c >= 'A' && c <= 'Z')
            spelt[i] = static_cast<char>(c - 'A' + 'a');
        else if (i > underscore && c >= 'a' && c <= 'z')
            spelt[i] = static_cast<char>(c - 'a' + 'A');
    }
    return spelt;
}

// A locale name without its codeset and modifier: "de_AT.UTF-8@euro" is "de_AT".
std::string_view WithoutCodeset(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of(".@"));
}

void AddOnce(std::vector<std::string>& list, std::string suffix)
{
    if (std::find(list.begin(), list.end(), suffix) == list.end())
        list.push_back(std::move(suffix));
}

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    // A string_view can't be built from null, so an unset variable becomes an empty one.
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::vector<std::string> LanguagePreferences(const LocaleEnvironment& environment)
{
    std::string_view locale = "C";
    for (const std::string_view value : {environment.lcAll, environment.lcMessages, environment.lang}) {
        if (!value.empty()) {
            locale = value;
            break;
        }
    }
    // The C locale shows the program's own texts, whatever LANGUAGE asks for.
    const std::string_view name = WithoutCodeset(locale);
    // Tested without the codeset, so "C.UTF-8" ends here too, as does the "C" that stands when all
    // three variables are empty.
    if (name == "C" || name == "POSIX")
        return {};
    const std::string_view list = environment.language.empty() ? locale : environment.language;
    std::vector<std::string> preferences;
    std::size_t start = 0;
    // For "de_AT:en", 8 characters long, the pieces start at 0 and 6; the next start is 9 and ends
    // the loop. An empty piece is no language code and is skipped.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string_view preference = WithoutCodeset(list.substr(start, end - start));
        if (IsLanguageCode(preference)) {
            const std::string spelt = Canonical(preference);
            AddOnce(preferences, spelt);
            // "de_AT:de_CH:en" gives de_AT, de, de_CH, en: the second "de" is dropped. A code
            // without a country yields itself here and isn't added twice.
            AddOnce(preferences, spelt.substr(0, spelt.find('_')));
        }
        start = end + 1;
    }
    return preferences;
}

std::vector<std::string> EnvironmentLanguagePreferences()
{
    return LanguagePreferences(
        {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
}

bool IsLanguageCode(std::string_view suffix)
{
    const std::size_t underscore = suffix.find('_');
    const std::string_view language = suffix.substr(0, underscore);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter))
        return false;
    if (underscore == std::string_view::npos)
        return true;
    // Splitting at the first underscore leaves "AT_x" of "de_AT_x", which fails on its length, as
    // does the empty country of "de_".
    const std::string_view country = suffix.substr(underscore + 1);
    return (country.size() == 2 && AllOf(country, IsAsciiLetter)) ||
           (country.size() == 3 && AllOf(country, IsAsciiDigit));
}

std::optional<LanguageSectionName> SplitLanguageSection(std::string_view section)
{
    const std::size_t dot = section.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string folded = FoldCase(section.substr(0, dot));
    for (const std::string_view base : SettingSections()) {
        // The suffix is not tested here, and it is a view into the caller's section name, so it
        // lives only as long as that does.
        if (FoldCase(base) == folded)
            return LanguageSectionName{base, section.substr(dot + 1)};
    }
    return std::nullopt;
}

std::string LanguageSection(std::string_view base, std::string_view language)
{
    return std::string(base) + "." + std::string(language);
}

std::optional<std::string> ChooseLanguage(const ProfileFile& profile, std::span<const std::string> preferences)
{
    // Preferences form the outer loop, so one section in a better language outweighs several in a
    // lesser one.
    for (const std::string& preference : preferences) {
        for (const std::string_view base : SettingSections()) {
            if (profile.FindSection(LanguageSection(base, preference)))
                return preference;
        }
    }
    return std::nullopt;
}

std::vector<std::string> LanguagesOf(const ProfileFile& profile)
{
    std::vector<std::string> languages;
    for (const ProfileSection& section : profile.Sections()) {
        const auto name = SplitLanguageSection(section.name);
        if (name && IsLanguageCode(name->suffix))
            AddOnce(languages, Canonical(name->suffix));
    }
    return languages;
}

// Holds a reference to the profile, which must outlive this object, but its own copy of the
// language. "de_AT" gives the suffixes "de_AT" and "de", "de" only itself.
LanguageSections::LanguageSections(const ProfileFile& profile, std::string_view language)
    : profile_(profile), language_(language)
{
    if (!language_.empty())
        suffixes_.push_back(language_);
    // An Austrian menu is a German one with a few words changed: what the country's
    // sections leave out, the language's sections give.
    const std::size_t underscore = language_.find('_');
    if (underscore != std::string::npos)
        suffixes_.push_back(language_.substr(0, underscore));
}

const ProfileEntry* LanguageSections::Find(std::string_view base, std::string_view key) const
{
    const auto bases = SettingSections();
    // The comparison is exact, so a base in another letter case than the schema's skips the
    // language sections.
    if (std::find(bases.begin(), bases.end(), base) == bases.end())
        return profile_.Find(base, key);
    for (const std::string& suffix : suffixes_) {
        const ProfileEntry* entry = profile_.Find(LanguageSection(base, suffix), key);
        if (entry && !entry->value.empty())
            return entry;
    }
    return profile_.Find(base, key);
}

std::string LanguageSections::Read(std::string_view base, std::string_view key) const
{
    const ProfileEntry* entry = Find(base, key);
    return entry ? ProfileFile::Delivered(*entry) : std::string();
}

}  // namespace settings
