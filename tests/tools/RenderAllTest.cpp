/*
 * Renders whole media with --render-all and checks what lands in the output folder: the names of
 * the pictures, the captions in index.html and the pixels that a highlight changes. Each test
 * fills a temporary folder, runs the tool on it through RunCheck and looks at the result.
 * Difference turns two frames into one Box, which is compared with the place of the highlighted
 * item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

// Starts inside out, with left beyond right, so the first differing pixel sets all four edges and
// Empty() holds until then. Right and bottom are exclusive: a lone pixel at (99, 241) gives {99,
// 241, 100, 242}.
struct Box {
    int left = 600, top = 400, right = 0, bottom = 0;
    bool Empty() const { return right <= left; }
};

// The smallest rectangle holding every pixel in which the two frames differ.
Box Difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    Box box;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            // There is no bounds check here: both frames must hold 600 * 400 pixels, which the
            // caller asserts first.
            const std::size_t i = static_cast<std::size_t>(y) * 600 + x;
            if (a[i] == b[i])
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// The sheet's text shows a caption as the menu draws it: a single "&" marks the character
// it underlines, "&&" is one "&".
TEST(RenderAll, ShowsCaptionsAsDrawn)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Menu]\nItem[0][0].Caption=R&D <\u00FCber>\nItem[0][0].Command=exit\n"
                                "Item[1][0].Caption=&\u00DCber && mehr\nItem[1][0].Command=exit\n");
    const fs::path out = medium.Path() / "sheet";
    ASSERT_EQ(RunCheck("--render-all " + Quote(out) + " " + Quote(medium.Path())).status, 0);
    const std::string sheet = ReadFile(out / "index.html");
    EXPECT_NE(sheet.find("<td class=\"caption\">R<u>D</u> &lt;\u00FCber&gt;</td>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<td class=\"caption\"><u>\u00DC</u>ber &amp; mehr</td>"), std::string::npos) << sheet;
    // The highlight line is plain text: the mark is dropped without underlining, so R&D reads RD.
    EXPECT_NE(sheet.find("slot 0 highlighted: RD &lt;\u00FCber&gt;"), std::string::npos);
}

TEST(RenderAll, WritesEveryPageAndHoverWithAContactSheet)
{
    TemporaryFolder medium;
    // The item indexes are slot, then page: slots 0 and 3 on page 0, slot 1 on page 2. Black text
    // that turns white makes a highlight visible in the pixels.
    medium.Write("autorun.inf", "[ZVK-Product]\nTitle=Disc <One>\n[ZVK-Layout]\nTextColor=000000\nTextHigh=FFFFFF\n"
                                "[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[3][0].Caption=More\n"
                                "Item[3][0].Command=next\nItem[1][2].Caption=Far away\n");
    const fs::path out = medium.Path() / "pictures" / "all";
    const Result result = RunCheck("--render-all " + Quote(out) + " " + Quote(medium.Path()));
    ASSERT_EQ(result.status, 0);

    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.push_back(entry.path().filename().string());
    // The directory lists its entries in no fixed order. After sorting, '-' comes before '.',
    // which puts page-0-hover-0.png ahead of page-0.png.
    std::sort(written.begin(), written.end());
    // Page 1 has no item, so it has no picture; page 0 always has one.
    EXPECT_EQ(written, (std::vector<std::string>{"index.html", "page-0-hover-0.png", "page-0-hover-3.png", "page-0.png",
                                                 "page-2-hover-1.png", "page-2.png"}));
    const std::string sheet = ReadFile(out / "index.html");
    EXPECT_NE(sheet.find("<title>Disc &lt;One&gt;</title>"), std::string::npos);
    for (const std::string& name : written) {
        if (name != "index.html") {
            EXPECT_NE(sheet.find("src=\"" + name + "\""), std::string::npos) << name;
        }
    }
    EXPECT_NE(sheet.find("slot 1 highlighted: Far away"), std::string::npos);

    int width, height;
    const auto page0 = ReadPng(out / "page-0.png", width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 400);
    const auto page2 = ReadPng(out / "page-2.png", width, height);
    ASSERT_EQ(page0.size(), 600u * 400u);
    ASSERT_EQ(page2.size(), page0.size());
    EXPECT_NE(page0, page2);

    // A highlighted item changes its caption's colour: the frames differ inside the item's
    // button box and caption, and nowhere else. Slot 0 has its caption beside its button
    // at (99, 241); slot 3 its caption on its 76 x 44 button at (467, 279).
    struct Hover {
        const char* file;
        Box within;
    };
    // Slot 3 ends at 467 + 76 = 543 and 279 + 44 = 323. For slot 0 the right edge of 300 leaves
    // room for the caption beyond the button's end at 99 + 76 = 175.
    for (const Hover& hover : {Hover{"page-0-hover-0.png", {99, 241, 300, 285}},
                               Hover{"page-0-hover-3.png", {467, 279, 543, 323}}}) {
        const auto pixels = ReadPng(out / hover.file, width, height);
        ASSERT_EQ(pixels.size(), page0.size()) << hover.file;
        const Box changed = Difference(page0, pixels);
        // Needed on its own: the untouched box {600, 400, 0, 0} would pass the four edge checks
        // below.
        EXPECT_FALSE(changed.Empty()) << hover.file;
        EXPECT_GE(changed.left, hover.within.left) << hover.file;
        EXPECT_GE(changed.top, hover.within.top) << hover.file;
        EXPECT_LE(changed.right, hover.within.right) << hover.file;
        EXPECT_LE(changed.bottom, hover.within.bottom) << hover.file;
    }
}

TEST(RenderAll, ReportsAnOutputFolderThatCannotBeMade)
{
    TemporaryFolder medium;
    // A plain file in the middle of the path stops the folder from being made, whatever the user's
    // permissions are.
    medium.Write("blocker", "a file where the folder would go");
    EXPECT_EQ(RunCheck("--render-all " + Quote(medium.Path() / "blocker" / "out") + " " + Quote(medium.Path())).status, 1);
}

}  // namespace
