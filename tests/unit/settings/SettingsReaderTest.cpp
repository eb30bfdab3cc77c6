/*
 * Checks how a parsed profile fills a MenuSettings and how a menu command moves the page. Each
 * reading test wraps its profile in LanguageSections and passes it to ReadSettings with a display
 * depth. Results come back two ways: values go into the caller's struct, while the returned
 * reading lists the entries used and, if one stopped it, the failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/MenuCommand.h"
#include "settings/MenuLanguage.h"
#include "settings/SettingsReader.h"

namespace {

using settings::ProfileFile;
using settings::ReadSettings;

TEST(SettingsReader, ReadsWithoutAWindowInTheMenusOrder)
{
    const ProfileFile profile = ProfileFile::ParseText(
        "[ZVK-Menu]\nitem[1][0].caption=Two\nItem[0][1].Caption=Next page\nItem[0][0].Caption=One\n"
        "Item[0][0].Hint=Tip\n[ZVK-Layout]\nRunDelay=$10\nTextColor=0000FF\n[ZVK-Product]\nTitle=Disc\n");
    MenuSettings values;
    const settings::SettingsReading reading = ReadSettings(settings::LanguageSections(profile, {}), 24, values);
    EXPECT_FALSE(reading.failure);
    EXPECT_EQ(values.Title, "Disc");
    // A dollar sign marks a hexadecimal integer, so $10 is 16.
    EXPECT_EQ(values.RunDelay, 16);
    // The file sets no colour but TextColor, and CRColor comes out with the same value.
    EXPECT_EQ(values.CRColor, 0x000000FFu);
    EXPECT_EQ(values.MenuEntries[1][0].Caption, "Two");
    EXPECT_EQ(values.MenuEntries[0][0].Hint, "Tip");
    // The schema's order, then the menu table page by page, whatever the file's order;
    // the keys as the file writes them.
    std::vector<std::string> order;
    for (const settings::SettingRead& read : reading.reads)
        order.push_back(read.entry->key);
    // The second index is the page, so item[1][0] on page 0 comes before Item[0][1] on page 1.
    EXPECT_EQ(order, (std::vector<std::string>{"Title", "TextColor", "RunDelay", "Item[0][0].Caption",
                                               "Item[0][0].Hint", "item[1][0].caption", "Item[0][1].Caption"}));
}

TEST(SettingsReader, TheFirstBadIntegerStopsTheReadingWithItsKeyLineAndMessage)
{
    const ProfileFile profile = ProfileFile::ParseText(
        "[ZVK-Product]\nTitle=Disc\n[ZVK-Layout]\nGroupOneTop=120\nTextColor=FF0000\nthrubutton=yes\n"
        "CRLeft=also bad\n[ZVK-Menu]\nItem[0][0].Caption=One\n");
    MenuSettings values;
    const settings::SettingsReading reading = ReadSettings(settings::LanguageSections(profile, {}), 24, values);
    ASSERT_TRUE(reading.failure);
    EXPECT_EQ(reading.failure->message, "'yes' is not a valid integer value");
    EXPECT_EQ(reading.failure->read.entry->line, 6);
    EXPECT_EQ(reading.failure->read.entry->key, "thrubutton");
    EXPECT_EQ(reading.failure->read.setting->key, "ThruButton");
    // What came before stays done; the colours and positions after it keep their defaults.
    EXPECT_EQ(values.Title, "Disc");
    EXPECT_EQ(values.TextColor, MenuSettings{}.TextColor);
    // GroupOneTop=120 stands above the bad key in the file and still isn't applied, because
    // reading follows the schema's order and ThruButton comes earlier there.
    EXPECT_EQ(values.GroupOneTop, -1);
    EXPECT_TRUE(values.MenuEntries[0][0].Caption.empty());
    // Only Title is listed; the entry that failed is found in the failure alone.
    EXPECT_EQ(reading.reads.size(), 1u);
}

TEST(SettingsReader, TheDisplayDepthChoosesOneBackdropKey)
{
    const ProfileFile profile = ProfileFile::ParseText("[ZVK-Layout]\nBackdrop=hi.jpg\nBackdropLowRes=lo.bmp\n");
    // The limit lies between 7 and 8. A depth of 0 is below it but still takes the full backdrop.
    for (const auto& [depth, expected] : {std::pair{24, "hi.jpg"}, {8, "hi.jpg"}, {0, "hi.jpg"}, {7, "lo.bmp"}, {1, "lo.bmp"}}) {
        MenuSettings values;
        ReadSettings(settings::LanguageSections(profile, {}), depth, values);
        EXPECT_EQ(values.BackdropFile, expected) << depth;
    }
}

TEST(MenuCommands, KeywordsAndThePageAfterThem)
{
    struct Case {
        const char* command;
        int page;
        MenuCommand kind;
        int after;
    };
    // Next stays on page 7 and back stays on page 0 instead of leaving the table. Keywords must
    // match exactly: "Next" and " next" count as programs to launch, and a launch keeps the page.
    const Case cases[] = {
        {"next", 0, MenuCommand::Next, 1},      {"next", 7, MenuCommand::Next, 7},
        {"back", 3, MenuCommand::Back, 2},      {"back", 0, MenuCommand::Back, 0},
        {"home", 5, MenuCommand::Home, 0},      {"exit", 4, MenuCommand::Exit, 4},
        {"Next", 0, MenuCommand::Launch, 0},    {" next", 0, MenuCommand::Launch, 0},
        {"", 2, MenuCommand::Launch, 2},        {"setup.sh", 2, MenuCommand::Launch, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandOf(c.command), c.kind) << c.command;
        EXPECT_EQ(PageAfter(CommandOf(c.command), c.page), c.after) << c.command << " on " << c.page;
    }
}

}  // namespace
