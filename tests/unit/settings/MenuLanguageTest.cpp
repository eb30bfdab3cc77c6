/*
 * Turns locale settings into an ordered list of language preferences, then matches that list
 * against the language suffixes on a profile's section names. The environment is passed in as a
 * struct, so these tests don't depend on the process's own variables. The last test runs the chain
 * from parsed text to the chosen language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/MenuLanguage.h"

namespace {

using settings::LocaleEnvironment;

TEST(MenuLanguage, PreferencesFollowTheLocaleVariables)
{
    struct Case {
        LocaleEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        std::vector<std::string> preferences;
    };
    // A value loses its encoding and modifier, then its bare language follows: "de_AT.UTF-8@euro"
    // gives de_AT, de. In "de_CH:fr:de" the de added after de_CH comes first, so the listed one is
    // dropped as a duplicate.
    const Case cases[] = {
        {{"", "", "", "de_AT.UTF-8@euro"}, {"de_AT", "de"}},
        {{"", "", "", "de"}, {"de"}},
        {{"", "", "", "sr_RS@latin"}, {"sr_RS", "sr"}},
        {{"", "", "", "es_419.UTF-8"}, {"es_419", "es"}},
        {{"", "", "", "DE_at"}, {"de_AT", "de"}},
        // LC_ALL before LC_MESSAGES before LANG.
        {{"", "fr_FR", "it_IT", "de_DE"}, {"fr_FR", "fr"}},
        {{"", "", "it_IT", "de_DE"}, {"it_IT", "it"}},
        // LANGUAGE lists the preferences, in its order, once each.
        {{"de_CH:fr:de", "", "", "en_US.UTF-8"}, {"de_CH", "de", "fr"}},
        {{"pt_BR.UTF-8::en", "", "", "pt_BR"}, {"pt_BR", "pt", "en"}},
        // ... but only outside the C locale.
        {{"de", "", "", ""}, {}},
        {{"de", "", "", "C"}, {}},
        {{"de", "", "", "C.UTF-8"}, {}},
        {{"de", "POSIX", "", "de_DE"}, {}},
        {{"", "", "", ""}, {}},
        // What is no language code is passed over.
        {{"english:C:de", "", "", "de_DE"}, {"de"}},
        {{"", "", "", "x"}, {}},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(settings::LanguagePreferences(example.environment), example.preferences)
            << example.environment.language << "|" << example.environment.lcAll << "|"
            << example.environment.lcMessages << "|" << example.environment.lang;
    }
}

TEST(MenuLanguage, LanguageCodes)
{
    for (const char* code : {"de", "DE", "deu", "de_AT", "de_at", "es_419", "gsw_CH"})
        EXPECT_TRUE(settings::IsLanguageCode(code)) << code;
    for (const char* code : {"", "d", "deut", "de-AT", "de_", "de_A", "de_AUT", "de_41", "d1", "de_AT_x", "1.0"})
        EXPECT_FALSE(settings::IsLanguageCode(code)) << code;
}

TEST(MenuLanguage, SectionNamesAndTheLanguagesOfAFile)
{
    // The base comes back in the spelling "ZVK-Menu" whatever the file's case, so callers can
    // compare it directly.
    const auto split = settings::SplitLanguageSection("zvk-menu.de_AT");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->base, "ZVK-Menu");
    EXPECT_EQ(split->suffix, "de_AT");
    EXPECT_FALSE(settings::SplitLanguageSection("ZVK-Menu"));
    EXPECT_FALSE(settings::SplitLanguageSection("autorun.de"));

    // DE and de count as one language and fr_ca becomes fr_CA. xx-YY is no language code, and
    // Other is no section that takes a language.
    const auto profile = settings::ProfileFile::ParseText(
        "[ZVK-Menu]\n[ZVK-Menu.DE]\n[ZVK-Layout.de]\n[ZVK-Product.fr_ca]\n[ZVK-Menu.xx-YY]\n[Other.it]\n");
    EXPECT_EQ(settings::LanguagesOf(profile), (std::vector<std::string>{"de", "fr_CA"}));
    // The order of the preferences decides, not the file's: "it" has no usable section, so fr_CA
    // wins although de stands first in the file.
    const std::vector<std::string> preferences{"it", "fr_CA", "fr", "de"};
    EXPECT_EQ(settings::ChooseLanguage(profile, preferences), "fr_CA");
    EXPECT_FALSE(settings::ChooseLanguage(profile, std::vector<std::string>{"it"}));
}

}  // namespace
