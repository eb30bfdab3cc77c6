/*
 * Checks how the settings file on the medium becomes the form's Settings, including which values
 * survive when reading stops halfway. Each test writes a file, starts the menu and compares the
 * fields. Keys are read in a fixed order: product, ThruButton, colours, positions, RunDelay, then
 * the menu table. A bad integer ends the reading there, so earlier values stay, later ones keep
 * their defaults and one error box appears. Files that are missing, empty or unreadable as
 * settings bring the menu up on defaults without a box.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/MenuSession.h"

namespace {

// The raw string keeps backslashes as they are, so paths look just as they do in a real file.
// GroupTwoTop, GroupTwoLeft and CRLeft are left out on purpose of the checks for absent keys, and
// slot 2 has no entry.
const char* kExample = R"([ZVK-Product]
Title=Sample Disc
CopyrightYears=1999-2001

[ZVK-Layout]
ThruButton=1
TextColor=00FFFF
CRColor=C0C0C0
TextHigh=FFFFFF
ButtonUp=menu\button.bmp
ButtonGlow=menu\glow.bmp
Backdrop=menu\backdrop.jpg
BackdropLowRes=menu\back16.bmp
GroupOneTop=200
GroupOneLeft=90
CRTop=370
RunDelay=5000

[ZVK-Menu]
Item[0][0].Caption=Install
Item[0][0].Command=setup\setup.exe
Item[0][0].Hint=Install the program on this computer
Item[1][0].Caption=Read me
Item[1][0].Command=readme.txt
Item[3][0].Caption=More
Item[3][0].Command=next
Item[4][0].Caption=Exit
Item[4][0].Command=exit
Item[0][1].Caption=Tools
Item[0][1].Command=tools\tool.exe
Item[4][1].Caption=Back
Item[4][1].Command=back
)";

TEST(LoadSettings, ReadsTheExampleFile)
{
    MenuSession menu;
    menu.WriteSettings(kExample);
    menu.Start();
    auto& form = menu.Form();
    // One Title key feeds three places: the backend's window title, the application and the form.
    EXPECT_EQ(menu.Backend().Title(), "Sample Disc");
    EXPECT_EQ(menu.App().Title(), "Sample Disc");
    EXPECT_EQ(form.Caption(), "Sample Disc");
    // The file gives only the years; the fixed words around them are added while reading.
    EXPECT_EQ(form.Settings.CopyrightText, "Copyright \u00A9 1999-2001. All rights reserved.");
    EXPECT_TRUE(form.Settings.ThruButton);
    // The six hex digits are taken as one number with no swapping of bytes: 00FFFF gives
    // 0x0000FFFF. In a VCL colour the lowest byte is red, so this is yellow, not the aqua of the
    // default.
    EXPECT_EQ(form.Settings.TextColor, 0x0000FFFFu);
    EXPECT_EQ(form.Settings.CRColor, 0x00C0C0C0u);
    EXPECT_EQ(form.Settings.TextHigh, 0x00FFFFFFu);
    EXPECT_EQ(form.Settings.ButtonUpFile, "menu\\button.bmp");
    EXPECT_EQ(form.Settings.ButtonGlowFile, "menu\\glow.bmp");
    // BackdropLowRes is in the file as well, but the session's default colour depth selects the
    // Backdrop key.
    EXPECT_EQ(form.Settings.BackdropFile, "menu\\backdrop.jpg");
    EXPECT_EQ(form.Settings.GroupOneTop, 200);
    EXPECT_EQ(form.Settings.GroupOneLeft, 90);
    // -1 marks a position that was not given, which leaves the parts at their design place.
    EXPECT_EQ(form.Settings.GroupTwoTop, -1);
    EXPECT_EQ(form.Settings.GroupTwoLeft, -1);
    EXPECT_EQ(form.Settings.CRTop, 370);
    EXPECT_EQ(form.Settings.CRLeft, -1);
    EXPECT_EQ(form.Settings.RunDelay, 5000);
    EXPECT_EQ(form.Settings.MenuEntries[0][0].Caption, "Install");
    EXPECT_EQ(form.Settings.MenuEntries[0][0].Command, "setup\\setup.exe");
    EXPECT_EQ(form.Settings.MenuEntries[0][0].Hint, "Install the program on this computer");
    EXPECT_EQ(form.Settings.MenuEntries[1][0].Command, "readme.txt");
    // A missing Hint or a missing entry reads as an empty string and raises no error.
    EXPECT_EQ(form.Settings.MenuEntries[1][0].Hint, "");
    EXPECT_EQ(form.Settings.MenuEntries[2][0].Caption, "");
    EXPECT_EQ(form.Settings.MenuEntries[3][0].Command, "next");
    EXPECT_EQ(form.Settings.MenuEntries[0][1].Caption, "Tools");
    EXPECT_EQ(form.Settings.MenuEntries[4][1].Command, "back");
    EXPECT_TRUE(menu.Backend().Boxes().empty());
}

// One display depth with the layout keys in the file and the backdrop name expected from them.
struct BackdropCase {
    int depth;
    const char* settings;
    const char* backdrop;
};

// Depths 1 to 7 read BackdropLowRes; 8 and above read Backdrop, and so does 0. The key not chosen
// is ignored even when the chosen one is absent: depth 4 with just Backdrop gives an empty name.
TEST(LoadSettings, ColourDepthChoosesTheBackdropKeyWithoutFallback)
{
    const BackdropCase cases[] = {
        {24, "Backdrop=hi.jpg\nBackdropLowRes=lo.bmp\n", "hi.jpg"},
        {8, "Backdrop=hi.jpg\nBackdropLowRes=lo.bmp\n", "hi.jpg"},
        {7, "Backdrop=hi.jpg\nBackdropLowRes=lo.bmp\n", "lo.bmp"},
        {4, "Backdrop=hi.jpg\nBackdropLowRes=lo.bmp\n", "lo.bmp"},
        {1, "Backdrop=hi.jpg\nBackdropLowRes=lo.bmp\n", "lo.bmp"},
        {0, "Backdrop=hi.jpg\nBackdropLowRes=lo.bmp\n", "hi.jpg"},
        {4, "Backdrop=hi.jpg\n", ""},
        {8, "BackdropLowRes=lo.bmp\n", ""},
    };
    for (const auto& example : cases) {
        MenuSession menu;
        // The depth has to be set before Start, because the key is picked while the settings are
        // read.
        menu.SetDisplay({0, 0, 1024, 768}, example.depth);
        menu.WriteSettings(std::string("[ZVK-Layout]\n") + example.settings);
        menu.Start();
        EXPECT_EQ(menu.Form().Settings.BackdropFile, example.backdrop) << example.depth << " " << example.settings;
    }
}

TEST(LoadSettings, TextColorFeedsCopyrightColourUnlessCRColorIsGiven)
{
    // Both orders of the two lines must give the same result: CRColor wins by being present, not
    // by coming last in the file.
    for (const char* order : {"TextColor=FF0000\nCRColor=00FF00\n", "CRColor=00FF00\nTextColor=FF0000\n"}) {
        MenuSession menu;
        menu.WriteSettings(std::string("[ZVK-Layout]\n") + order);
        menu.Start();
        EXPECT_EQ(menu.Form().Settings.TextColor, 0x00FF0000u);
        EXPECT_EQ(menu.Form().Settings.CRColor, 0x0000FF00u);
    }
    MenuSession menu;
    menu.WriteSettings("[ZVK-Layout]\nTextColor=FF0000\n");
    menu.Start();
    EXPECT_EQ(menu.Form().Settings.CRColor, 0x00FF0000u);
}

TEST(LoadSettings, FailingThruButtonStopsBeforeTheColours)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Product]\nTitle=T\nCopyrightYears=2001\n[ZVK-Layout]\nThruButton=yes\nTextColor=0000FF\n");
    menu.Start();
    auto& form = menu.Form();
    ASSERT_EQ(menu.Backend().Boxes().size(), 1u);
    EXPECT_EQ(menu.Backend().Boxes()[0].text, "'yes' is not a valid integer value.");
    EXPECT_EQ(form.Caption(), "T");
    EXPECT_EQ(form.Settings.CopyrightText, "Copyright \u00A9 2001. All rights reserved.");
    EXPECT_FALSE(form.Settings.ThruButton);
    EXPECT_EQ(form.Settings.TextColor, clAqua);
}

// RunDelay is read after the six positions and before the menu table, so the positions are kept
// and the Install caption is lost. The positions are numbered 1 to 6 so that a mix-up between two
// fields would show.
TEST(LoadSettings, FailingRunDelayKeepsEarlierPositions)
{
    MenuSession menu;
    menu.WriteSettings(
        "[ZVK-Layout]\nGroupOneTop=1\nGroupOneLeft=2\nGroupTwoTop=3\nGroupTwoLeft=4\nCRTop=5\nCRLeft=6\nRunDelay=abc\n"
        "[ZVK-Menu]\nItem[0][0].Caption=Install\n");
    menu.Start();
    auto& form = menu.Form();
    EXPECT_EQ(form.Settings.GroupOneTop, 1);
    EXPECT_EQ(form.Settings.GroupOneLeft, 2);
    EXPECT_EQ(form.Settings.GroupTwoTop, 3);
    EXPECT_EQ(form.Settings.GroupTwoLeft, 4);
    EXPECT_EQ(form.Settings.CRTop, 5);
    EXPECT_EQ(form.Settings.CRLeft, 6);
    EXPECT_EQ(form.Settings.RunDelay, 3000);
    EXPECT_EQ(form.Settings.MenuEntries[0][0].Caption, "");
    ASSERT_EQ(menu.Backend().Boxes().size(), 1u);
    EXPECT_EQ(menu.Backend().Boxes()[0].text, "'abc' is not a valid integer value.");
    // The file has no Title, so the error box has no caption either.
    EXPECT_EQ(menu.Backend().Boxes()[0].caption, "");
}

TEST(LoadSettings, MenuTableReadRules)
{
    const std::string longCommand(80, 'c');
    MenuSession menu;
    // Each entry tries one rule. A Command or Hint without a Caption is dropped, and an empty
    // Caption counts as none. Slot 5 and page 8 lie just outside the table of slots 0 to 4 and
    // pages 0 to 7, while [3][7] is on its last page. Keys match in any letter case.
    menu.WriteSettings(
        "[ZVK-Menu]\n"
        "Item[0][0].Command=orphan.exe\nItem[0][0].Hint=orphan hint\n"
        "Item[1][0].Caption=Only caption\n"
        "Item[2][0].Caption=\nItem[2][0].Command=empty-caption.exe\n"
        "Item[5][0].Caption=Slot five\nItem[0][8].Caption=Page eight\n"
        "Item[3][7].Caption=Last\nItem[3][7].Command=" + longCommand + "\n"
        "item[4][2].caption=Lower case key\n");
    menu.Start();
    auto& entries = menu.Form().Settings.MenuEntries;
    EXPECT_EQ(entries[0][0].Caption, "");
    EXPECT_EQ(entries[0][0].Command, "");
    EXPECT_EQ(entries[0][0].Hint, "");
    EXPECT_EQ(entries[1][0].Caption, "Only caption");
    EXPECT_EQ(entries[1][0].Command, "");
    EXPECT_EQ(entries[2][0].Command, "");
    EXPECT_EQ(entries[3][7].Caption, "Last");
    // A command is cut to its first 63 characters: of the 80 written, 17 are lost without an
    // error.
    EXPECT_EQ(entries[3][7].Command, longCommand.substr(0, 63));
    EXPECT_EQ(entries[4][2].Caption, "Lower case key");
}

TEST(LoadSettings, FindsTheSettingsFileWhateverItsLetterCase)
{
    MenuSession menu;
    // The name is written in capitals directly, since a medium may be mounted on a file system
    // that tells letter cases apart.
    menu.Write("AUTORUN.INF", "[ZVK-Product]\nTitle=Upper\n");
    menu.Start();
    EXPECT_EQ(menu.Backend().Title(), "Upper");
}

TEST(LoadSettings, BadSettingsFilesBringTheMenuUpOnDefaults)
{
    // 7919 is odd, so its multiples run through all 256 byte values before repeating. The 4096
    // bytes hold each value 16 times, including NUL and both line-end characters, and are the same
    // on every run.
    const std::string binary = [] {
        std::string bytes;
        for (int i = 0; i < 4096; ++i)
            bytes += static_cast<char>((i * 7919) & 0xFF);
        return bytes;
    }();
    // The explicit length of 23 keeps the bytes after the NUL; without it the string would end
    // after "Ti", at 16 bytes.
    const std::string withNul = std::string("[ZVK-Product]\nTi\0tle=X\n", 23);
    for (const std::string& bytes : {std::string(), binary, withNul}) {
        MenuSession menu;
        menu.WriteSettings(bytes);
        menu.Start();
        EXPECT_TRUE(menu.Backend().WindowShown());
        // Damaged content is not treated like a bad integer: the window comes up and no error is
        // reported.
        EXPECT_TRUE(menu.Backend().Boxes().empty());
    }
}

TEST(LoadSettings, FolderOrFifoNamedLikeTheSettingsFileIsNoFile)
{
    {
        MenuSession menu;
        // A folder of the right name can be found but not read as a file, so the menu must behave
        // as if there were none.
        std::filesystem::create_directory(menu.Medium() / "autorun.inf");
        menu.Start();
        EXPECT_TRUE(menu.Backend().WindowShown());
        EXPECT_EQ(menu.Backend().Title(), "");
    }
    {
        MenuSession menu;
        // Opening a FIFO for reading normally blocks until someone writes to it, and nobody does
        // here. The menu therefore has to look at the kind of file before a blocking open, or
        // Start would hang.
        ASSERT_EQ(mkfifo((menu.Medium() / "autorun.inf").c_str(), 0600), 0);
        menu.Start();
        EXPECT_TRUE(menu.Backend().WindowShown());
    }
}

TEST(LoadSettings, HugeSettingsFileIsReadWhole)
{
    MenuSession menu;
    std::string text = "[ZVK-Product]\nTitle=Big\n[Padding]\n";
    const std::string line = "Key=" + std::string(200, 'v') + "\n";
    // Pads the file past 20 MiB with lines of 205 bytes, roughly 102,000 of them, in a section of
    // its own. Title stands before the padding and RunDelay behind it, so a limit on size would
    // lose the second value.
    while (text.size() < (20u << 20))
        text += line;
    text += "[ZVK-Layout]\nRunDelay=42\n";
    menu.WriteSettings(text);
    menu.Start();
    EXPECT_EQ(menu.Backend().Title(), "Big");
    EXPECT_EQ(menu.Form().Settings.RunDelay, 42);
}

}  // namespace
