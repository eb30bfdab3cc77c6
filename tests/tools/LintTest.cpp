/*
 * Runs discmenu-check on small media built in temporary folders and compares what it prints, and
 * its exit status, with what is expected. A table row adds its settings and files to a menu that
 * has nothing wrong with it, so that what is printed comes from the row alone. The parameterised
 * test writes settings, starter and files first, then runs the tool and compares the entire
 * output. Two further tests cover what the table has no place for: a settings name that belongs to
 * a folder or a pipe, and the order in which several findings are listed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ToolRun.h"
#include "tests/support/bytes/ByteWriter.h"
#include "tests/support/pictures/BmpWriter.h"

namespace {

using namespace tool_test;

// Lines 1 to 3 of every fixture: a page 0 that can be closed, so that a fixture's own
// lines (from line 4) are the only thing to find.
const std::string kClosableMenu = "[ZVK-Menu]\nItem[4][0].Caption=Exit\nItem[4][0].Command=exit\n";

// Summary for one error in a settings file called autorun.inf. The line begins with the file's
// name as the medium spells it, so the row that calls the file AUTORUN.INF has to write out its
// own.
const std::string kOneError = "autorun.inf: 1 error, 0 warnings";
const std::string kOneWarning = "autorun.inf: 0 errors, 1 warning";

// Only name and settings have to be given. The defaults fit a row that expects a single warning,
// so a row that expects an error, or nothing, has to replace summary and status together.
struct LintCase {
    const char* name;
    std::optional<std::string> settings;  // after kClosableMenu; nullopt: no settings file
    // Path on the medium and content of each further file, written after the settings and the
    // starter.
    std::vector<std::pair<std::string, std::string>> files = {};
    // Given without its last newline, which the test adds. The colour profile row puts two
    // findings here, with a newline between them.
    std::string finding = "";  // the one finding line, empty for none
    std::string summary = kOneWarning;
    // 0 for nothing or for notes alone, 1 for warnings, 2 once there is an error.
    int status = 1;
    // Options placed before the medium's path, such as --notes, which lists the notes that are
    // otherwise only counted.
    std::string arguments = "";
    // False leaves autorun.sh out, which is an error of its own.
    bool starter = true;
    std::string settingsName = "autorun.inf";
    std::string before = "";  // lines before kClosableMenu
};

// A real JPEG, used once as a .jpg backdrop and once under the name glow.bmp, where its first
// bytes must give it away.
std::string FileOfJpeg()
{
    return ReadFile(std::string(DISCMENU_SOURCE_DIR) + "/examples/sample-disc/menu/backdrop.jpg");
}

// Pages 0 to 6 each lead on with "next"; page 7 has a "next" of its own and a way home.
std::string PagesToTheLast()
{
    std::string text;
    for (int page = 0; page < 7; ++page)
        text += "Item[3][" + std::to_string(page) + "].Caption=More\nItem[3][" + std::to_string(page) + "].Command=next\n";
    // "home" gives page 7 a way out; without it the page would draw a second finding, that whoever
    // comes there is stuck.
    return text + "Item[0][7].Caption=Last\nItem[0][7].Command=next\nItem[1][7].Caption=Home\nItem[1][7].Command=home\n";
}

// A 76 x 44 button: a blue bar on a magenta ground, its edge smoothed into the ground by
// one ring of pixels half of each, as a drawing program leaves it.
std::string SmoothedButton()
{
    // The count in the finding follows from the bounds below: the bar is 52 x 20 = 1040 pixels,
    // the bar with its ring 54 x 22 = 1188, so the ring alone has 148. Changing a bound changes
    // the expected text.
    return AsString(bmptest::Bmp24(76, 44, [](int x, int y) -> std::uint32_t {
        if (x >= 12 && x < 64 && y >= 12 && y < 32)
            return 0x0000FF;
        // Reached only for pixels outside the bar, so the wider bounds leave just the ring. Its
        // red of 0x80 lies 127 from the ground's 0xFF, just within the distance of 128 named in
        // the finding; the blue bar is 255 away and does not count.
        if (x >= 11 && x < 65 && y >= 11 && y < 33)
            return 0x8000FF;
        // The ground, which also fills the bottom-left pixel whose colour ThruButton=1 makes
        // see-through.
        return 0xFF00FF;
    }));
}

std::vector<LintCase> Cases()
{
    // 60 letters A and six more make 66 characters; the 63 the menu reads end at D, so exactly
    // "EFG" has to be reported as lost.
    const std::string longTitle = std::string(60, 'A') + "BCDEFG";
    return {
        {"IntegerStopsTheSettings", "[ZVK-Layout]\nRunDelay=3 s\n", {},
         "AUTORUN.INF:5: RunDelay: error: '3 s' is not a valid integer value: the menu stops reading the settings "
         "here and shows this in an error box, then comes up bare: no artwork, nothing of the menu table, only the "
         "placeholder captions \"Action One\", \"Action Two\", \"Action Three\", \"4\" and \"5\"",
         "AUTORUN.INF: 1 error, 0 warnings", 2, "", true, "AUTORUN.INF"},
        // The artwork and the menu table are never reached: a .jpg backdrop, a missing button
        // and the items' commands are no findings yet.
        {"IntegerHidesWhatIsNeverReached",
         "[ZVK-Layout]\nBackdrop=back.jpg\nButtonUp=none.bmp\nGroupOneTop=120px\n", {{"back.jpg", FileOfJpeg()}},
         "autorun.inf:7: GroupOneTop: error: '120px' is not a valid integer value: the menu stops reading the "
         "settings here and shows this in an error box, then comes up bare: no artwork, nothing of the menu table, "
         "only the placeholder captions \"Action One\", \"Action Two\", \"Action Three\", \"4\" and \"5\"",
         kOneError, 2},
        {"WindowsAutorunSection", "[autorun]\nopen=setup.exe /s\nicon=disc.ico,0\nlabel=Disc\n",
         {{"setup.exe", "MZ"}, {"disc.ico", "icon"}}, "", "autorun.inf: no problems found", 0},
        {"WindowsAutorunNamesNothing", "[AutoRun]\nOpen=\"setup.exe\" /s\nicon=Disc.ico\n", {{"disc.ico", "icon"}},
         "autorun.inf:5: Open: warning: there is no file setup.exe: Windows starts nothing when the medium is "
         "inserted",
         "autorun.inf: 0 errors, 1 warning, 1 note (--notes lists them)"},
        {"KeyBeforeTheFirstSection", "", {},
         "autorun.inf:1: Title: warning: the key stands before the first section header, so it belongs to no section "
         "and the menu never reads it (it belongs in [ZVK-Product])",
         kOneWarning, 1, "", true, "autorun.inf", "Title=Disc\n"},
        {"CaptionCutByItsBox", "Item[3][0].Caption=Weitere Inhalte\nItem[3][0].Command=exit\n", {},
         "autorun.inf:4: Item[3][0].Caption: warning: the caption is 112 pixels wide, 63 more than its 49-pixel box "
         "on slot 3: the menu cuts it off at both sides"},
        // Windows-1252, as an editor on Windows writes it.
        {"CaptionCutByItsBoxInWindows1252", "Item[3][0].Caption=Zur\xFC" "ck\r\nItem[3][0].Command=exit\r\n", {},
         "autorun.inf:4: Item[3][0].Caption: warning: the caption is 54 pixels wide, 5 more than its 49-pixel box on "
         "slot 3: the menu cuts it off at both sides"},
        {"CaptionRunsOffTheWindow", "Item[0][0].Caption=" + std::string(40, 'W') + "\nItem[0][0].Command=exit\n", {},
         "autorun.inf:4: Item[0][0].Caption: warning: the caption runs off the window, 172 pixels past the right "
         "edge: the menu shows only what lies inside"},
        {"ValueCutAt63", "[ZVK-Product]\nTitle=" + longTitle + "\n", {},
         "autorun.inf:5: Title: warning: the value is 66 characters long; the menu reads only the first 63, so \"EFG\" "
         "is lost"},
        {"MisspeltKey", "[ZVK-Product]\nTitel=Disc\n", {},
         "autorun.inf:5: Titel: warning: the menu never reads this key (did you mean Title?)"},
        {"KeyInTheWrongSection", "[ZVK-Layout]\nTitle=Disc\n", {},
         "autorun.inf:5: Title: warning: the menu never reads this key here: it belongs in [ZVK-Product]"},
        {"MisspeltSection", "[ZVK-Layuot]\nTextColor=FFFFFF\n", {},
         "autorun.inf:4: [ZVK-Layuot]: warning: the menu never reads this section (did you mean [ZVK-Layout]?)"},
        {"SlotBeyondTheLast", "Item[5][0].Caption=Five\n", {},
         "autorun.inf:4: Item[5][0].Caption: warning: the menu never reads this key: there is no slot 5 (slots are 0 "
         "to 4)"},
        {"PageBeyondTheLast", "Item[0][8].Caption=Eight\n", {},
         "autorun.inf:4: Item[0][8].Caption: warning: the menu never reads this key: there is no page 8 (pages are 0 "
         "to 7)"},
        {"CommandWithoutCaption", "Item[0][0].Command=exit\n", {},
         "autorun.inf:4: Item[0][0].Command: warning: the menu never reads this key: the item has no Caption"},
        {"ColourWithHash", "[ZVK-Layout]\nTextColor=#00FF00\n", {},
         "autorun.inf:5: TextColor: warning: '#00FF00' reads as 0x00000000 (black): a colour is six hexadecimal "
         "digits BBGGRR, without a prefix"},
        {"ColourWithItsOwnPrefix", "[ZVK-Layout]\nCRColor=0x00FF00\n", {},
         "autorun.inf:5: CRColor: warning: '0x00FF00' reads as 0x00000000 (black): the menu puts its own 0x in front, "
         "so write the digits alone"},
        {"ColourCutAtALetter", "[ZVK-Layout]\nTextHigh=FF00GG\n", {},
         "autorun.inf:5: TextHigh: warning: 'FF00GG' reads as 0x0000FF00: only \"FF00\" counts, up to the first "
         "character that is no hexadecimal digit"},
        {"MissingPicture", "[ZVK-Layout]\nButtonUp=menu\\button.bmp\n", {},
         "autorun.inf:5: ButtonUp: error: there is no file menu\\button.bmp: the items show their captions without "
         "buttons",
         kOneError, 2},
        {"PictureKindNeverLoaded", "[ZVK-Layout]\nBackdrop=back.png\n", {{"back.png", "\x89PNG"}},
         "autorun.inf:5: Backdrop: error: .png pictures are never loaded (the menu reads .bmp, .jpeg, .jpg, .ico, "
         ".wmf and .emf): the window shows its plain grey instead of a backdrop",
         kOneError, 2},
        {"PictureNamedForAnotherKind", "[ZVK-Layout]\nButtonGlow=glow.bmp\n", {{"glow.bmp", FileOfJpeg()}},
         "autorun.inf:5: ButtonGlow: error: the file is not a valid bitmap (it does not begin with \"BM\", as every "
         "bitmap file does): a highlighted item shows no button",
         kOneError, 2},
        {"DamagedPicture", "[ZVK-Layout]\nButtonUp=button.bmp\n",
         {{"button.bmp", AsString(bmptest::SolidBmp(76, 44, 0xFF0000)).substr(0, 100)}},
         "autorun.inf:5: ButtonUp: error: the file is not a valid bitmap (pixel data ends at row 43): the items show "
         "their captions without buttons",
         kOneError, 2},
        {"PictureWithAColourProfile", "[ZVK-Layout]\nBackdrop=photo.jpg\n",
         {{"photo.jpg", ReadFile(DISCMENU_SOURCE_DIR "/tests/render/artwork/imagemagick/photo-profile.jpg")}},
         "autorun.inf:5: Backdrop: warning: the picture is not shown quite as it was drawn: its colour profile is not "
         "applied: the colours are shown as stored\nautorun.inf:5: Backdrop: warning: the picture is 120 x 80 pixels, "
         "smaller than the 600 x 400 window: strips of 480 pixels at the right, 320 pixels at the bottom show the "
         "window's plain grey",
         "autorun.inf: 0 errors, 2 warnings"},
        {"ButtonLargerThanItsBox", "[ZVK-Layout]\nButtonUp=button.bmp\n",
         {{"button.bmp", AsString(bmptest::SolidBmp(80, 50, 0xFF0000))}},
         "autorun.inf:5: ButtonUp: warning: the picture is 80 x 50 pixels, larger than the 76 x 44 button box: 2 "
         "pixels at the left, 2 pixels at the right, 3 pixels at the top, 3 pixels at the bottom are cut off"},
        {"BackdropLargerThanTheWindow", "[ZVK-Layout]\nBackdrop=back.bmp\n",
         {{"back.bmp", AsString(bmptest::SolidBmp(640, 480, 0x202020))}},
         "autorun.inf:5: Backdrop: warning: the picture is 640 x 480 pixels, larger than the 600 x 400 window: 40 "
         "pixels at the right, 80 pixels at the bottom are cut off"},
        {"AmpersandInACaption", "Item[0][0].Caption=R&D\nItem[0][0].Command=exit\n", {},
         "autorun.inf:4: Item[0][0].Caption: warning: the caption shows as \"RD\", with the \"D\" underlined: a "
         "single \"&\" is not shown and underlines the character after it; write \"&&\" to show one \"&\""},
        {"DoubledAmpersandShowsOne", "Item[0][0].Caption=R&&D\nItem[0][0].Command=exit\n", {}, "",
         "autorun.inf: no problems found", 0},
        {"AmpersandInTheCopyrightLine", "[ZVK-Product]\nCopyrightYears=2026 Gro\u00DFmann & S\u00F6hne GmbH\n", {},
         "autorun.inf:5: CopyrightYears: warning: the copyright line shows as \"Copyright \u00A9 2026 Gro\u00DFmann  "
         "S\u00F6hne GmbH. All rights reserved.\", with the blank after \"Gro\u00DFmann\" underlined: a single \"&\" is "
         "not shown and underlines the character after it; write \"&&\" to show one \"&\""},
        // Button 3 lies above the captions of group one.
        {"CaptionUnderALaterButton",
         "Item[3][0].Caption=More\nItem[3][0].Command=exit\nItem[1][0].Caption=A long caption that runs under "
         "More and\nItem[1][0].Command=exit\n",
         {{"button.bmp", AsString(bmptest::SolidBmp(76, 44, 0x203040))}},
         "autorun.inf:8: Item[1][0].Caption: warning: the caption runs under the button of Item[3][0] (\"More\"), "
         "which the window draws above it: 62 pixels of its text, from x 469 to 476, are hidden",
         kOneWarning, 1, "", true, "autorun.inf",
         "[ZVK-Layout]\nButtonUp=button.bmp\n"},
        {"CaptionUnderALaterCaption",
         "Item[3][0].Caption=More\nItem[3][0].Command=exit\nItem[0][0].Caption=A long caption that runs under "
         "More and more\nItem[0][0].Command=exit\n",
         {},
         "autorun.inf:8: Item[0][0].Caption: warning: the caption runs under the caption of Item[3][0] (\"More\"), "
         "which the window draws above it: 53 pixels of its text, from x 486 to 519, are drawn over",
         kOneWarning, 1, "", true, "autorun.inf",
         "[ZVK-Layout]\nGroupTwoTop=241\n"},
        {"ButtonSmallerThanItsBox", "[ZVK-Layout]\nButtonUp=button.bmp\n",
         {{"button.bmp", AsString(bmptest::SolidBmp(60, 34, 0x203040))}},
         "autorun.inf:5: ButtonUp: warning: the picture is 60 x 34 pixels, smaller than the 76 x 44 button box: "
         "strips of 8 pixels at the left, 8 pixels at the right, 5 pixels at the top, 5 pixels at the bottom show "
         "the backdrop around the button"},
        {"BackdropSmallerThanTheWindow", "[ZVK-Layout]\nBackdrop=back.bmp\n",
         {{"back.bmp", AsString(bmptest::SolidBmp(500, 333, 0x000000))}},
         "autorun.inf:5: Backdrop: warning: the picture is 500 x 333 pixels, smaller than the 600 x 400 window: "
         "strips of 100 pixels at the right, 67 pixels at the bottom show the window's plain grey"},
        {"KeyColourFringe", "[ZVK-Layout]\nButtonUp=button.bmp\nThruButton=1\n", {{"button.bmp", SmoothedButton()}},
         "autorun.inf:5: ButtonUp: warning: with ThruButton=1 the see-through colour is the bottom-left pixel's, "
         "RGB FF00FF, but 148 pixels beside it lie within a distance of 128 of it (Euclidean, in 0-255 RGB) without "
         "being it: they stay drawn, a fringe of that colour around the button (smoothing against the key colour "
         "makes it; draw the edges hard, or without the key colour)"},
        // Without ThruButton the ground is drawn as it is: no fringe to speak of.
        {"KeyColourFringeNotSeeThrough", "[ZVK-Layout]\nButtonUp=button.bmp\n", {{"button.bmp", SmoothedButton()}}, "",
         "autorun.inf: no problems found", 0},
        // TextHigh as TextColor: the menu never highlights, so only the normal colour counts.
        {"CaptionOnABackdropOfItsColour", "[ZVK-Layout]\nBackdrop=back.bmp\nTextHigh=FFFF00\n",
         {{"back.bmp", AsString(bmptest::SolidBmp(600, 400, 0xC0FFFF))}},
         "autorun.inf:2: Item[4][0].Caption: warning: the caption in TextColor has a contrast of only 1.1:1 against "
         "the backdrop behind it (the median over its pixels, by the WCAG formula): text needs at least 3:1 to "
         "be read"},
        {"HighlightOnAGlowOfItsColour", "[ZVK-Layout]\nBackdrop=back.bmp\nButtonGlow=glow.bmp\n",
         {{"back.bmp", AsString(bmptest::SolidBmp(600, 400, 0x000000))},
          {"glow.bmp", AsString(bmptest::SolidBmp(76, 44, 0xF0F0F0))}},
         "autorun.inf:2: Item[4][0].Caption: warning: highlighted, the caption in TextHigh has a contrast of only "
         "1.1:1 against the glow button behind it (the median over its pixels, by the WCAG formula): text needs "
         "at least 3:1 to be read"},
        {"CommandWithArguments", "Item[0][0].Caption=Install\nItem[0][0].Command=setup\\install.sh --lang=de\n",
         {{"setup/install.sh", "#!/bin/sh\n"}},
         "autorun.inf:5: Item[0][0].Command: error: 'setup\\install.sh --lang=de' names no file on the medium, "
         "is no URI and no program on PATH: a click on the item shows the warning box; the whole text is taken "
         "as one file name and no arguments are passed, so setup\\install.sh, which is on the medium, is never "
         "started with \"--lang=de\" (a script that starts it with them does)",
         kOneError, 2},
        {"CommandWithADriveLetter", "Item[0][0].Caption=Manual\nItem[0][0].Command=D:\\doc\\x.pdf\n",
         {{"doc/x.pdf", "%PDF"}},
         "autorun.inf:5: Item[0][0].Command: error: 'D:\\doc\\x.pdf' names no file on the medium, is no URI and "
         "no program on PATH: a click on the item shows the warning box (a drive letter names no drive here: names "
         "are taken from the medium's root, so write doc\\x.pdf, which is on the medium)",
         kOneError, 2},
        {"CommandFromTheRoot", "Item[0][0].Caption=Manual\nItem[0][0].Command=\\doc\\x.pdf\n", {{"doc/x.pdf", "%PDF"}},
         "autorun.inf:5: Item[0][0].Command: error: '\\doc\\x.pdf' names no file on the medium, is no URI and no "
         "program on PATH: a click on the item shows the warning box (a leading \\ starts at the root of the computer's"
         " file system, not of the medium: names are taken from the medium's root, so write doc\\x.pdf, which is "
         "on the medium)",
         kOneError, 2},
        {"CommandNearAName", "Item[0][0].Caption=Install\nItem[0][0].Command=setup\\instal.sh\n",
         {{"setup/install.sh", "#!/bin/sh\n"}},
         "autorun.inf:5: Item[0][0].Command: error: 'setup\\instal.sh' names no file on the medium, is no URI and "
         "no program on PATH: a click on the item shows the warning box (did you mean setup\\install.sh?)",
         kOneError, 2},
        {"CommandOnlyTheRoot", "Item[0][0].Caption=Root\nItem[0][0].Command=D:\\\n", {},
         "autorun.inf:5: Item[0][0].Command: error: 'D:\\' names no file on the medium, is no URI and no program on "
         "PATH: a click on the item shows the warning box (a drive letter names no drive here)",
         kOneError, 2},
        {"PictureNearAName", "[ZVK-Layout]\nButtonUp=menu\\buton.bmp\n",
         {{"menu/button.bmp", AsString(bmptest::SolidBmp(76, 44, 0x203040))}},
         "autorun.inf:5: ButtonUp: error: there is no file menu\\buton.bmp (did you mean menu\\button.bmp?): the "
         "items show their captions without buttons",
         kOneError, 2},
        {"CommandNamesNothing", "Item[0][0].Caption=Install\nItem[0][0].Command=setup\\setup.exe\n", {},
         "autorun.inf:5: Item[0][0].Command: error: 'setup\\setup.exe' names no file on the medium, is no URI and no "
         "program on PATH: a click on the item shows the warning box",
         kOneError, 2},
        {"KeywordInCapitals", "Item[0][0].Caption=Close\nItem[0][0].Command=Exit\n", {},
         "autorun.inf:5: Item[0][0].Command: error: 'Exit' names no file on the medium, is no URI and no program on "
         "PATH: a click on the item shows the warning box (the menu's own commands are written exactly \"exit\", in "
         "lower case without blanks)",
         kOneError, 2},
        {"NameFoundIgnoringCase", "Item[0][0].Caption=Read me\nItem[0][0].Command=README.TXT\n",
         {{"Readme.txt", "hello"}},
         "autorun.inf:5: Item[0][0].Command: note: found as Readme.txt only by ignoring letter case: fine for "
         "discmenu, but a program that opens the name as written will not find it",
         "autorun.inf: no problems found; 1 note", 0, "--notes"},
        {"NotesAreCountedButNotListed", "Item[0][0].Caption=Read me\nItem[0][0].Command=README.TXT\n",
         {{"Readme.txt", "hello"}}, "", "autorun.inf: no problems found; 1 note (--notes lists them)", 0},
        {"PageNobodyReaches", "Item[0][2].Caption=Far\nItem[0][2].Command=home\n", {},
         "autorun.inf:4: Item[0][2].Caption: warning: page 2 is never shown: no \"next\", \"back\" or \"home\" from "
         "page 0 leads there"},
        {"NextToAnEmptyPage", "Item[3][0].Caption=More\nItem[3][0].Command=next\n", {},
         "autorun.inf:5: Item[3][0].Command: warning: \"next\" leads to page 1, which has no items: the menu shows "
         "only its backdrop there, with nothing to click"},
        {"NextOnTheLastPage", PagesToTheLast(), {},
         "autorun.inf:19: Item[0][7].Command: warning: \"next\" does nothing on page 7, the last page"},
        {"BackOnTheFirstPage", "Item[0][0].Caption=Back\nItem[0][0].Command=back\n", {},
         "autorun.inf:5: Item[0][0].Command: warning: \"back\" does nothing on page 0, the first page"},
        {"PageWithoutAWayOut",
         "Item[3][0].Caption=More\nItem[3][0].Command=next\nItem[0][1].Caption=Stuck\nItem[0][1].Command=readme.txt\n",
         {{"readme.txt", "hello"}},
         "autorun.inf:6: Item[0][1].Caption: warning: no item on page 1 leads to another page or closes the menu: "
         "whoever comes here is stuck"},
        {"CopyrightLineLeavingTheWindow", "[ZVK-Layout]\nCRTop=395\n", {},
         "autorun.inf:5: CRTop: warning: 395 is dropped: the copyright line is 13 pixels high, so it fits only at 0 "
         "to 387; it stays at 164"},
        {"RepeatedKey", "[ZVK-Layout]\nRunDelay=100\nRunDelay=200\n", {},
         "autorun.inf:6: RunDelay: warning: the key appears again: the one at line 5 is read, this one is ignored"},
        {"RepeatedSection", "[ZVK-Menu]\nItem[0][0].Caption=Lost\n", {},
         "autorun.inf:4: [ZVK-Menu]: warning: the section appears again: only the one at line 1 is read, so the key "
         "under this one is ignored"},
        {"NoRunPause", "[ZVK-Layout]\nRunDelay=0\n", {},
         "autorun.inf:5: RunDelay: warning: 0 means no pause after a start: the menu takes clicks again at once, so "
         "an impatient second click starts the program twice"},
        {"NoStarter", "", {},
         "autorun.inf:0: autorun.sh: error: the folder has no starter, so no desktop starts the menu when the medium "
         "is inserted (discmenu-check --make-medium adds it, with the programs)",
         kOneError, 2, "", false},
        {"NoSettingsFile", std::nullopt, {},
         "autorun.inf:0: autorun.inf: error: the folder has no autorun.inf: the menu comes up empty", kOneError, 2},
        {"Clean", "", {}, "", "autorun.inf: no problems found", 0},
        // Inkscape's placeable WMF counts the placeable header in its file size: the menu
        // shows it, so nothing is said of it.
        {"InkscapeMetafile", "[ZVK-Layout]\nButtonUp=button.wmf\n",
         {{"button.wmf", ReadFile(DISCMENU_SOURCE_DIR "/tests/render/artwork/inkscape/button.wmf")}}, "",
         "autorun.inf: no problems found", 0},
    };
}

// GoogleTest picks this overload up by argument-dependent lookup when it describes a row; without
// it the bytes of the row would be dumped into the message of a failure.
void PrintTo(const LintCase& row, std::ostream* out)
{
    *out << row.name;
}

// No shared state: a row gets a new temporary folder, so nothing one row writes can show up in the
// findings of another.
class Lint : public testing::TestWithParam<LintCase> {};

TEST_P(Lint, PrintsTheOneFindingAndItsStatus)
{
    const LintCase& row = GetParam();
    TemporaryFolder medium;
    // nullopt and an empty string differ: with nullopt there is no settings file at all, which is
    // an error, while the empty string still writes kClosableMenu and is the clean case. The parts
    // are joined in this order because the line numbers in the findings depend on it.
    if (row.settings)
        medium.Write(row.settingsName, row.before + kClosableMenu + *row.settings);
    // A stub is enough: the Clean row expects no word about it, nor about the menu programs this
    // medium lacks, so rows that are about the settings need not carry any.
    if (row.starter)
        medium.Write("autorun.sh", "#!/bin/sh\nexec ./menu\n");
    for (const auto& [name, content] : row.files)
        medium.Write(name, content);
    const Result result = RunCheck(row.arguments + " " + Quote(medium.Path()));
    // Comparing the entire output is what proves that a row's finding is the only one: an
    // unexpected second line fails it. A row without a finding expects the summary as the first
    // line.
    EXPECT_EQ(result.output, (row.finding.empty() ? "" : row.finding + "\n") + row.summary + "\n");
    EXPECT_EQ(result.status, row.status);
}

// The row's name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores and requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Findings, Lint, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LintCase>& info) { return std::string(info.param.name); });

// A settings file the menu cannot read is named with what is wrong with it, not described
// by what follows from reading nothing.
TEST(LintReport, SaysWhyTheSettingsFileGivesNoSettings)
{
    // First what is put in the place of the settings file, then how the finding must describe it.
    // A file that is absent is another case, NoSettingsFile in the table.
    const std::pair<const char*, std::string> cases[] = {
        {"folder", "is a folder, not a file"},
        {"fifo", "is no ordinary file (a pipe, a device or a socket)"},
    };
    for (const auto& [kind, problem] : cases) {
        TemporaryFolder medium;
        // Written so that a missing starter does not add a second error to the exact output
        // expected below.
        medium.Write("autorun.sh", "#!/bin/sh\nexec ./menu\n");
        // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
        // does here, so a tool that opened the file before asking what kind it is would hang. The
        // result of mkfifo is asserted because without the pipe the folder would simply have no
        // settings file, which is a different error.
        if (std::string(kind) == "folder")
            std::filesystem::create_directory(medium.At("AUTORUN.INF"));
        else
            ASSERT_EQ(mkfifo(medium.At("AUTORUN.INF").c_str(), 0600), 0);
        const Result result = RunCheck(Quote(medium.Path()));
        EXPECT_EQ(result.output, "AUTORUN.INF:0: AUTORUN.INF: error: it " + problem +
                                     ": the menu reads no settings from it and comes up empty\n"
                                     "AUTORUN.INF: 1 error, 0 warnings\n")
            << kind;
        EXPECT_EQ(result.status, 2) << kind;
    }
}

TEST(LintReport, ErrorsComeFirstThenWarningsByLine)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Product]\nTitel=x\n[ZVK-Layout]\nTextColor=#1\nRunDelay=abc\n" + kClosableMenu);
    medium.Write("autorun.sh", "#!/bin/sh\n");
    const Result result = RunCheck(Quote(medium.Path()));
    EXPECT_EQ(result.status, 2);
    std::size_t previous = 0;
    // The newline in front ties a text to the start of an output line; the first has none because
    // it is expected to open the output. The last one also ends in a newline, so it matches the
    // entire summary line.
    for (const char* line : {"autorun.inf:5: RunDelay: error: ", "\nautorun.inf:2: Titel: warning: ",
                             "\nautorun.inf:4: TextColor: warning: ", "\nautorun.inf: 1 error, 2 warnings\n"}) {
        const std::size_t at = result.output.find(line);
        // npos is the largest value of its type, so a missing line would pass the comparison
        // below; ASSERT ends the test before that.
        ASSERT_NE(at, std::string::npos) << line << " in\n" << result.output;
        EXPECT_GE(at, previous) << line;
        // Each position becomes the lower limit for the next one, which turns separate searches
        // from the start of the output into a check of the order.
        previous = at;
    }
}

}  // namespace
