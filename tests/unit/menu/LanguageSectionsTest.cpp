/*
 * Checks how sections with a language suffix change the menu's settings and how the language is
 * chosen. Most tests write a settings text into a MenuSession, give it a list of languages and
 * start it, then compare the values the form holds, the window title and the language recorded in
 * the snapshot. The languages must be set before Start, which is when the settings are read. The
 * values come in layers: a country's section goes over its language's section, and that over the
 * base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/MenuLanguage.h"
#include "tests/support/MenuSession.h"

namespace {

// The German sections leave some keys out and give GroupOneTop empty, while de_AT changes a single
// caption, so a test can tell which layer a value came from. In the raw string the backslash in
// setup\setup.sh is a single character.
const char* kTwoLanguages = R"([ZVK-Product]
Title=Sample Disc
CopyrightYears=2026 Sample Ltd

[ZVK-Layout]
TextColor=00FFFF
GroupOneTop=200
RunDelay=5000

[ZVK-Menu]
Item[0][0].Caption=Install
Item[0][0].Command=setup\setup.sh
Item[0][0].Hint=Install the program
Item[1][0].Caption=Read me
Item[1][0].Command=readme.txt
Item[4][0].Caption=Exit
Item[4][0].Command=exit

[ZVK-Product.de]
Title=Beispiel-Disc

[ZVK-Layout.de]
TextColor=0000FF
GroupOneTop=

[ZVK-Menu.de]
Item[0][0].Caption=Installieren
Item[1][0].Caption=Lies mich
Item[1][0].Command=liesmich.txt
Item[4][0].Caption=Beenden

[ZVK-Menu.de_AT]
Item[4][0].Caption=Schließen
)";

// The menu of kTwoLanguages for a user with these language preferences.
struct Shown {
    std::string title;
    std::string install;
    std::string readMe;
    std::string exit;
};

Shown ShownFor(const settings::LocaleEnvironment& environment, std::string* language = nullptr)
{
    MenuSession menu;
    menu.WriteSettings(kTwoLanguages);
    // Takes the whole way from the environment's values to a list of languages, where other tests
    // hand the list over directly.
    menu.SetLanguages(settings::LanguagePreferences(environment));
    menu.Start();
    const auto& entries = menu.Form().Settings.MenuEntries;
    if (language)
        *language = menu.Snapshot().language.value_or("(none)");
    // The texts are copied into the result, since the session and its settings end with this
    // function.
    return {menu.Backend().Title(), entries[0][0].Caption, entries[1][0].Caption, entries[4][0].Caption};
}

TEST(LanguageSections, OverrideTheBaseKeyByKey)
{
    MenuSession menu;
    menu.WriteSettings(kTwoLanguages);
    menu.SetLanguages({"de"});
    menu.Start();
    const MenuSettings& values = menu.Form().Settings;
    EXPECT_EQ(menu.Backend().Title(), "Beispiel-Disc");
    // The German product section gives no years, so this line is built from the base value.
    EXPECT_EQ(values.CopyrightText, "Copyright \u00A9 2026 Sample Ltd. All rights reserved.");
    EXPECT_EQ(values.TextColor, 0x000000FFu);
    // Given empty, the key keeps the base value.
    EXPECT_EQ(values.GroupOneTop, 200);
    EXPECT_EQ(values.RunDelay, 5000);
    EXPECT_EQ(values.MenuEntries[0][0].Caption, "Installieren");
    EXPECT_EQ(values.MenuEntries[0][0].Command, "setup\\setup.sh");
    EXPECT_EQ(values.MenuEntries[0][0].Hint, "Install the program");
    // A command can be overridden as well as a caption; item 0, which has no German command, kept
    // the base one above.
    EXPECT_EQ(values.MenuEntries[1][0].Command, "liesmich.txt");
    EXPECT_EQ(menu.Snapshot().language, "de");
    EXPECT_TRUE(menu.Backend().Boxes().empty());
}

TEST(LanguageSections, TheEnvironmentChoosesTheLanguage)
{
    struct Case {
        settings::LocaleEnvironment environment;
        const char* language;
        const char* title;
        const char* exit;
    };
    // The encoding and the "@euro" part do not take part in the search. In "fr:de_CH:en" neither
    // fr nor de_CH has sections, so de is taken as the language of de_CH. In "en:de" the base
    // texts do not count as a match for en, and the search goes on to de.
    const Case cases[] = {
        // The country's section first, then the language's, then the base.
        {{"", "", "", "de_AT.UTF-8@euro"}, "de_AT", "Beispiel-Disc", "Schließen"},
        {{"", "", "", "de_DE.UTF-8"}, "de", "Beispiel-Disc", "Beenden"},
        {{"", "", "", "fr_FR.UTF-8"}, "(none)", "Sample Disc", "Exit"},
        // LANGUAGE in its order, each preference with its language after it.
        {{"fr:de_CH:en", "", "", "en_US.UTF-8"}, "de", "Beispiel-Disc", "Beenden"},
        {{"en:de", "", "", "de_AT.UTF-8"}, "de", "Beispiel-Disc", "Beenden"},
        // The C locale reads the base sections, whatever LANGUAGE says.
        {{"de", "C", "", "de_AT.UTF-8"}, "(none)", "Sample Disc", "Exit"},
        {{"de", "", "", "POSIX"}, "(none)", "Sample Disc", "Exit"},
        {{"de", "", "", ""}, "(none)", "Sample Disc", "Exit"},
    };
    for (const Case& example : cases) {
        std::string language;
        const Shown shown = ShownFor(example.environment, &language);
        // The language is compared as well as the texts, because two choices can lead to the same
        // title.
        EXPECT_EQ(language, example.language) << example.environment.language << " " << example.environment.lang;
        EXPECT_EQ(shown.title, example.title) << example.environment.language << " " << example.environment.lang;
        EXPECT_EQ(shown.exit, example.exit) << example.environment.language << " " << example.environment.lang;
    }
}

TEST(LanguageSections, AreFoundInAnyLetterCase)
{
    MenuSession menu;
    menu.WriteSettings("[zvk-product]\nTitle=Disc\n[ZVK-PRODUCT.DE_at]\ntitle=Scheibe\n");
    menu.SetLanguages({"de_AT", "de"});
    menu.Start();
    EXPECT_EQ(menu.Backend().Title(), "Scheibe");
    // The name is reported as the preference spells it, not as the file does with DE_at.
    EXPECT_EQ(menu.Snapshot().language, "de_AT");
}

TEST(LanguageSections, ABadIntegerInTheLanguageInUseStopsTheReading)
{
    MenuSession menu;
    menu.WriteSettings(
        "[ZVK-Layout]\nTextColor=00FF00\nGroupOneTop=10\nGroupOneLeft=20\n[ZVK-Menu]\nItem[0][0].Caption=Install\n"
        "[ZVK-Layout.de]\nTextColor=0000FF\nGroupOneTop=zehn\n");
    menu.SetLanguages({"de"});
    menu.Start();
    const MenuSettings& values = menu.Form().Settings;
    ASSERT_EQ(menu.Backend().Boxes().size(), 1u);
    EXPECT_EQ(menu.Backend().Boxes()[0].text, "'zehn' is not a valid integer value.");
    // Read before the failing key, from the language section; after it nothing.
    EXPECT_EQ(values.TextColor, 0x000000FFu);
    // The base value 10 does not step in for the bad one. The key stays at -1, as does
    // GroupOneLeft, whose base value 20 is sound but would have been read later.
    EXPECT_EQ(values.GroupOneTop, -1);
    EXPECT_EQ(values.GroupOneLeft, -1);
    EXPECT_EQ(values.MenuEntries[0][0].Caption, "");
    const auto& failure = menu.Snapshot().reading.failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->read.entry->line, 9);
}

TEST(LanguageSections, ALanguageNotInUseIsNeverRead)
{
    // Reading "dix" as an integer would bring up an error box, so an empty list of boxes proves
    // that the French section was left alone.
    const char* settings =
        "[ZVK-Layout]\nGroupOneTop=10\n[ZVK-Menu]\nItem[0][0].Caption=Install\n"
        "[ZVK-Layout.fr]\nGroupOneTop=dix\n[ZVK-Menu.fr]\nItem[0][0].Caption=Installer\n";
    // Tried with no preference at all and with one that has no section in the file; both must end
    // with the base values and no language recorded.
    for (const std::vector<std::string>& languages : {std::vector<std::string>{}, std::vector<std::string>{"de"}}) {
        MenuSession menu;
        menu.WriteSettings(settings);
        menu.SetLanguages(languages);
        menu.Start();
        EXPECT_TRUE(menu.Backend().Boxes().empty());
        EXPECT_EQ(menu.Form().Settings.GroupOneTop, 10);
        EXPECT_EQ(menu.Form().Settings.MenuEntries[0][0].Caption, "Install");
        EXPECT_FALSE(menu.Snapshot().language);
    }
}

}  // namespace
