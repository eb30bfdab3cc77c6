/*
 * Runs the check program as a separate process on small media written to temporary folders and
 * compares its exit status, its JSON report and the pictures it renders. Each test writes a
 * settings file, or leaves it out on purpose, runs the program and reads back the result. The
 * expected statuses are 0 for a run without trouble, 1 when the settings hold a startup error and
 * 2 for wrong usage. Pictures are compared pixel by pixel after being read back from PNG files.
 */
#include <gtest/gtest.h>

#include <json-glib/json-glib.h>

#include <filesystem>
#include <string>

#include "ToolRun.h"
#include "tests/support/pictures/BmpWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

// Parses a report and reads members of its top-level object. The parser owns the whole tree, so
// `object` and the arrays and strings taken from it are valid only as long as this struct lives.
// Tests check `parsed` first, because `object` stays null when parsing fails. Text needs a member
// that holds a string, as a std::string can't be made from a null pointer; IsNull is there for the
// others.
struct Json {
    explicit Json(const std::string& text) : parser(json_parser_new())
    {
        parsed = json_parser_load_from_data(parser, text.c_str(), static_cast<gssize>(text.size()), nullptr);
        if (parsed)
            object = json_node_get_object(json_parser_get_root(parser));
    }
    ~Json() { g_object_unref(parser); }
    bool IsNull(const char* member) const { return json_object_get_null_member(object, member); }
    std::string Text(const char* member) const { return json_object_get_string_member(object, member); }
    gint64 Number(const char* member) const { return json_object_get_int_member(object, member); }

    JsonParser* parser;
    bool parsed = false;
    JsonObject* object = nullptr;
};

TEST(CheckTool, JsonReportsWhatTheMenuReads)
{
    TemporaryFolder medium;
    // The mixed-case file name has to come back as it is on disk, and the quotes in the title have
    // to survive JSON escaping. RunDelay is written in hexadecimal, so $10 is expected as 16.
    medium.Write("AutoRun.inf",
                 "[ZVK-Product]\r\nTitle=Sample \"Disc\"\r\nCopyrightYears=2001\r\n[ZVK-Layout]\r\nTextColor=0000ff\r\n"
                 "RunDelay=$10\r\n[ZVK-Menu]\r\nItem[1][0].Caption=Read me\r\nItem[1][0].Command=readme.txt\r\n"
                 "Item[0][2].Caption=Page two\r\n");
    const Result result = RunCheck("--json " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 0);
    Json json(result.output);
    ASSERT_TRUE(json.parsed) << result.output;
    EXPECT_EQ(json.Text("file"), "AutoRun.inf");
    EXPECT_TRUE(json.IsNull("fileProblem"));
    EXPECT_TRUE(json.IsNull("error"));
    EXPECT_EQ(json.Text("title"), "Sample \"Disc\"");
    EXPECT_EQ(json.Text("copyright"), "Copyright \u00A9 2001. All rights reserved.");
    EXPECT_EQ(json.Text("textColor"), "0x000000FF");
    EXPECT_EQ(json.Text("crColor"), "0x000000FF");
    EXPECT_EQ(json.Text("textHigh"), "0x00FFFFFF");
    EXPECT_EQ(json.Number("runDelay"), 16);
    EXPECT_EQ(json.Number("groupOneTop"), -1);
    EXPECT_EQ(json.Number("depth"), 24);
    EXPECT_FALSE(json_object_get_boolean_member(json.object, "thruButton"));
    JsonArray* menu = json_object_get_array_member(json.object, "menu");
    ASSERT_EQ(json_array_get_length(menu), 2u);
    // In Item[1][0] the first index is the slot and the second the page, so this entry is slot 1
    // on page 0, and Item[0][2] further down is on page 2.
    JsonObject* first = json_array_get_object_element(menu, 0);
    EXPECT_EQ(json_object_get_int_member(first, "slot"), 1);
    EXPECT_EQ(json_object_get_int_member(first, "page"), 0);
    EXPECT_STREQ(json_object_get_string_member(first, "command"), "readme.txt");
    EXPECT_STREQ(json_object_get_string_member(first, "hint"), "");
    EXPECT_EQ(json_object_get_int_member(json_array_get_object_element(menu, 1), "page"), 2);
    // The medium holds no readme.txt, so the command is reported but no file for it. The exit
    // status is still 0.
    EXPECT_TRUE(json_object_get_null_member(first, "commandFound"));
}

TEST(CheckTool, JsonGivesEachNamedFileAsFound)
{
    TemporaryFolder medium;
    // The settings name files with backslashes and other letter case than the disk has. The report
    // must repeat the name as written and give the found file with its real spelling and forward
    // slashes.
    medium.Write("autorun.inf", "[ZVK-Layout]\nButtonUp=MENU\\Button.BMP\nButtonGlow=menu\\none.bmp\n[ZVK-Menu]\n"
                                "Item[0][0].Caption=Read\nItem[0][0].Command=Setup\\README.txt\n"
                                "Item[1][0].Caption=Leave\nItem[1][0].Command=exit\n");
    medium.Write("menu/button.bmp", bmptest::SolidBmp(76, 44, 0xFF0000));
    medium.Write("setup/readme.txt", "hello");
    const Result result = RunCheck("--json " + Quote(medium.Path()));
    Json json(result.output);
    ASSERT_TRUE(json.parsed) << result.output;
    EXPECT_EQ(json.Text("buttonUp"), "MENU\\Button.BMP");
    EXPECT_EQ(json.Text("buttonUpFound"), "menu/button.bmp");
    // Null covers both cases: a picture that is named but not there, and a backdrop that is not
    // named at all.
    EXPECT_TRUE(json.IsNull("buttonGlowFound"));
    EXPECT_TRUE(json.IsNull("backdropFound"));
    JsonArray* menu = json_object_get_array_member(json.object, "menu");
    ASSERT_EQ(json_array_get_length(menu), 2u);
    EXPECT_STREQ(json_object_get_string_member(json_array_get_object_element(menu, 0), "commandFound"),
                 "setup/readme.txt");
    // The command exit names no file on the medium, so nothing is found for it.
    EXPECT_TRUE(json_object_get_null_member(json_array_get_object_element(menu, 1), "commandFound"));
}

TEST(CheckTool, JsonSaysWhyTheSettingsFileGaveNoSettings)
{
    TemporaryFolder medium;
    // A folder takes the name of the settings file, so the name is found but can't be read as a
    // file. The report must give both the name and the reason.
    std::filesystem::create_directory(medium.At("autorun.inf"));
    const Result result = RunCheck("--json " + Quote(medium.Path()));
    Json json(result.output);
    ASSERT_TRUE(json.parsed) << result.output;
    EXPECT_EQ(json.Text("file"), "autorun.inf");
    EXPECT_EQ(json.Text("fileProblem"), "is a folder, not a file");
}

TEST(CheckTool, JsonShowsTheStartupErrorAndTheDepthUsed)
{
    TemporaryFolder medium;
    // CRLeft is no whole number, which makes the startup error. Neither picture exists, as the
    // test only asks which name is chosen.
    medium.Write("autorun.inf", "[ZVK-Layout]\nBackdrop=hi.jpg\nBackdropLowRes=lo.bmp\nCRLeft=3 px\n");
    const Result result = RunCheck("--json --depth 4 " + Quote(medium.Path()));
    EXPECT_EQ(result.status, 1);
    Json json(result.output);
    ASSERT_TRUE(json.parsed);
    EXPECT_EQ(json.Text("error"), "'3 px' is not a valid integer value.");
    EXPECT_TRUE(json.IsNull("title"));
    // At depth 4 the low-resolution backdrop is chosen over hi.jpg, and it is reported in spite of
    // the error.
    EXPECT_EQ(json.Text("backdrop"), "lo.bmp");
    EXPECT_EQ(json.Number("depth"), 4);
}

TEST(CheckTool, JsonWithoutSettingsFile)
{
    TemporaryFolder medium;
    const Result result = RunCheck("--json " + Quote(medium.Path()));
    // A medium without settings is no failure: the status is 0 and the file is null.
    EXPECT_EQ(result.status, 0);
    Json json(result.output);
    ASSERT_TRUE(json.parsed);
    EXPECT_TRUE(json.IsNull("file"));
    EXPECT_EQ(json.Text("copyright"), "");
}

TEST(CheckTool, UsageErrors)
{
    TemporaryFolder medium;
    // The cases cover options that exclude each other, unknown options, missing values, numbers
    // out of range, too many folders and folders that don't exist. The elements are spelled out as
    // std::string because a braced list in a range-for needs one common type. The shell joins a
    // quoted path and the /missing after it into one word.
    for (const std::string& arguments :
         {std::string("--json --render x.png"), std::string("--bogus"), std::string("--json a b"),
          std::string("--render x.png --page 8"), std::string("--render x.png --hover 5"),
          std::string("--json --depth 0"), "--json " + Quote(medium.Path()) + "/missing", std::string("--render-all"),
          std::string("--render-all out --make-medium dir"), std::string("--page 1"), std::string("--json --hover 0"),
          std::string("--notes --json"), std::string("--overlay"), std::string("--try --json"),
          std::string("--try --render x.png"),
          "--make-medium " + Quote(medium.Path()) + " " + Quote(medium.Path()), Quote(medium.Path()) + "/missing"})
        EXPECT_EQ(RunCheck(arguments).status, 2) << arguments;
}

TEST(CheckTool, RenderWritesTheFrameForEachPageAndHover)
{
    TemporaryFolder medium;
    // Both items use slot 0, one on page 0 and one on page 1, so the two pages differ in their
    // captions.
    medium.Write("autorun.inf", "[ZVK-Layout]\nTextColor=000000\nTextHigh=FFFFFF\n[ZVK-Menu]\n"
                                "Item[0][0].Caption=First\nItem[0][1].Caption=Second page item\n");
    const fs::path out = medium.Path() / "out";
    fs::create_directory(out);
    // Only the first element names its type, from which the list's type is deduced; the other
    // braces are then converted to it.
    for (const auto& [name, arguments] : {std::pair{"page0.png", ""}, {"page1.png", "--page 1"},
                                          {"hover.png", "--hover 0"}}) {
        const Result result =
            RunCheck(std::string("--render '") + (out / name).string() + "' " + arguments + " " + Quote(medium.Path()));
        EXPECT_EQ(result.status, 0) << name;
    }
    int width, height;
    const auto page0 = ReadPng(out / "page0.png", width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 400);
    const auto page1 = ReadPng(out / "page1.png", width, height);
    const auto hover = ReadPng(out / "hover.png", width, height);
    // The sizes are asserted before the loop, which uses one index for both pictures and would
    // otherwise run past the end of a shorter one.
    ASSERT_EQ(page0.size(), 600u * 400u);
    ASSERT_EQ(page1.size(), page0.size());
    ASSERT_EQ(hover.size(), page0.size());
    EXPECT_NE(page0, page1);
    // The hover frame differs from the page frame only around the first item.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 600 + x;
            if (hover[i] != page0[i]) {
                // The scan goes row by row and ends at the first pixel that differs, which must
                // lie at x 99 to 299 and y 241 to 284. These are the rows of the 44-pixel button
                // that starts at y 241, and the columns reach on past the button.
                EXPECT_TRUE(x >= 99 && x < 300 && y >= 241 && y < 285) << x << "," << y;
                return;
            }
        }
    }
    // Reached only when the two pictures are equal throughout.
    ADD_FAILURE() << "the hover frame shows no highlight";
}

TEST(CheckTool, OverlayOutlinesEachShownControl)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Menu]\nItem[0][0].Caption=First\nItem[3][0].Caption=More\n");
    const fs::path plain = medium.Path() / "plain.png";
    const fs::path marked = medium.Path() / "marked.png";
    // The same medium is rendered twice, with and without the overlay, so the plain picture shows
    // what lies under each outline.
    ASSERT_EQ(RunCheck("--render " + Quote(plain) + " " + Quote(medium.Path())).status, 0);
    ASSERT_EQ(RunCheck("--render " + Quote(marked) + " --overlay " + Quote(medium.Path())).status, 0);
    int width, height;
    const auto before = ReadPng(plain, width, height);
    const auto after = ReadPng(marked, width, height);
    ASSERT_EQ(after.size(), 600u * 400u);
    const auto at = [&](const std::vector<std::uint32_t>& pixels, int x, int y) { return pixels[y * 600 + x]; };
    // Button 0's top edge (its design box is 99,241 76 x 44) and slot 3's button in red;
    // slot 1 shows nothing, so nothing outlines it.
    EXPECT_EQ(at(after, 130, 241), 0xFF3030u);
    EXPECT_EQ(at(after, 467, 300), 0xFF3030u);
    // Row 318 is the last one of a 44-pixel box that starts at y 275. It must be unchanged there.
    EXPECT_EQ(at(after, 130, 275 + 43), at(before, 130, 275 + 43));
    // Makes sure that the red comes from the overlay and was not in the plain picture already.
    EXPECT_NE(at(before, 130, 241), 0xFF3030u);
}

// Both programs tell their version without a display and without a medium.
TEST(CheckTool, BothProgramsTellTheirVersion)
{
    const Result check = RunCheck("--version");
    EXPECT_EQ(check.status, 0);
    // A search from the end that may only match at position 0 tests whether the text begins with
    // the program's name.
    EXPECT_EQ(check.output.rfind("discmenu-check ", 0), 0u) << check.output;
    // Takes both display variables out of the environment, so the menu program can't reach a
    // screen even where the tests run on a desktop.
    const Result menu = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + Quote(DISCMENU_PROGRAM) + " --version");
    EXPECT_EQ(menu.status, 0);
    // Cutting off the checker's name leaves its version and line end, which must follow the menu
    // program's name exactly, so the two can't drift apart.
    EXPECT_EQ(menu.output, "discmenu " + check.output.substr(std::string("discmenu-check ").size()));
}

}  // namespace
