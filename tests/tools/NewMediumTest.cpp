/*
 * Runs the checker's --new for real and looks at the folder it leaves behind: line ends and keys
 * of the settings, sizes of the pictures, then a lint and a rendered frame of the same folder. An
 * installed copy of the tool does the writing and RunCheck the checking. The second test gives
 * --new a folder that already has settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ToolRun.h"
#include "settings/SettingsSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

// Goes from the highest byte down, so 90 01 00 00 gives 0x190 = 400. The cast to unsigned char
// matters: a byte such as 0x90 would be negative as a signed char and fill the upper bits with
// ones.
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

TEST(NewMedium, WritesAMediumThatLintsCleanAndRenders)
{
    TemporaryFolder parent;
    const fs::path root = parent.Path() / "my disc";
    const InstalledTool installed(true);
    const Result made = installed.Run("--new " + Quote(root));
    ASSERT_EQ(made.status, 0) << made.output;

    const std::string settings = ReadFile(root / "autorun.inf");
    // With no line end at all, the left side is npos and the right wraps round to 0, so this fails
    // as well.
    EXPECT_EQ(settings.find("\n"), settings.find("\r\n") + 1) << "Windows line ends";
    for (std::size_t at = settings.find('\n'); at != std::string::npos; at = settings.find('\n', at + 1))
        ASSERT_EQ(settings[at - 1], '\r') << "line end at byte " << at;
    for (const settings::SettingKey& setting : settings::SettingKeys())
        EXPECT_NE(settings.find("\r\n" + std::string(setting.key) + "="), std::string::npos) << setting.key;

    for (const auto& [name, width, height] : {std::tuple{"menu/backdrop.bmp", 600u, 400u}, {"menu/back16.bmp", 600u, 400u},
                                              {"menu/button.bmp", 76u, 44u}, {"menu/glow.bmp", 76u, 44u}}) {
        const std::string picture = ReadFile(root / name);
        // The last field read below ends at byte 25; a shorter file would make at() throw instead
        // of naming the picture.
        ASSERT_GT(picture.size(), 26u) << name;
        EXPECT_EQ(LittleEndian32(picture, 18), width) << name;
        EXPECT_EQ(LittleEndian32(picture, 22), height) << name;
    }

    const Result lint = RunCheck(Quote(root));
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "autorun.inf: no problems found; 5 notes (--notes lists them)\n");

    const fs::path frame = parent.Path() / "frame.png";
    ASSERT_EQ(RunCheck("--render " + Quote(frame) + " " + Quote(root)).status, 0);
    int width, height;
    const auto pixels = ReadPng(frame, width, height);
    ASSERT_EQ(pixels.size(), 600u * 400u);
    // The placeholder button shows at button 0's place, not the window's plain grey.
    EXPECT_NE(pixels[260 * 600 + 120], 0xC0C0C0u);
}

TEST(NewMedium, LeavesAFolderWithItsFilesAsItIs)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", "[ZVK-Product]\r\nTitle=Mine\r\n");
    EXPECT_EQ(RunCheck("--new " + Quote(medium.Path())).status, 1);
    EXPECT_EQ(ReadFile(medium.Path() / "autorun.inf"), "[ZVK-Product]\r\nTitle=Mine\r\n");
    EXPECT_FALSE(fs::exists(medium.Path() / "menu"));
}

}  // namespace
