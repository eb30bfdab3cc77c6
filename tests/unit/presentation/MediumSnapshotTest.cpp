#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "presentation/MediumSnapshot.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/BmpWriter.h"

namespace {

namespace fs = std::filesystem;
using presentation::LoadMedium;
using presentation::LoadPurpose;
using presentation::MediumSnapshot;
using bmptest::SolidBmp;

bool LookedFor(const MediumSnapshot& medium, const fs::path& path)
{
    const auto& paths = medium.pathsLookedFor;
    return std::find(paths.begin(), paths.end(), path.string()) != paths.end();
}

class MediumSnapshotTest : public testing::Test {
protected:
    MediumSnapshot Load(LoadPurpose purpose = LoadPurpose::Check, int depth = 24) const
    {
        return LoadMedium(medium_.Path().string(), depth, purpose);
    }

    TemporaryFolder medium_{"snapshot"};
};

// Each way a settings file can give no text reads as an empty profile, as the menu reads
// it, and says which way it was.
TEST_F(MediumSnapshotTest, SaysWhyTheSettingsFileGaveNoText)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::optional<std::string> fileName;
        FileProblem problem;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, std::nullopt, FileProblem::Missing},
        {"folder", [](const fs::path& file) { fs::create_directory(file); }, "autorun.inf", FileProblem::Folder},
        {"fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "autorun.inf",
         FileProblem::NotRegular},
        // Sparse, so the test writes nothing: the size alone refuses it.
        {"too large",
         [](const fs::path& file) {
             std::FILE* out = std::fopen(file.c_str(), "wb");
             ASSERT_NE(out, nullptr);
             std::fclose(out);
             fs::resize_file(file, kMaxMediumFileBytes + 1);
         },
         "autorun.inf", FileProblem::TooLarge},
    };
    for (const Case& test : cases) {
        TemporaryFolder folder{"snapshot"};
        test.make(folder.At("autorun.inf"));
        const MediumSnapshot medium = LoadMedium(folder.Path().string(), 24, LoadPurpose::Check);
        EXPECT_EQ(medium.settingsFileName, test.fileName) << test.name;
        EXPECT_EQ(medium.settingsProblem, test.problem) << test.name;
        EXPECT_TRUE(medium.profile.Sections().empty()) << test.name;
        EXPECT_FALSE(medium.reading.failure) << test.name;
        EXPECT_TRUE(LookedFor(medium, folder.At("autorun.inf"))) << test.name;
    }
}

TEST_F(MediumSnapshotTest, AnUnreadableSettingsFileSaysSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const fs::path file = medium_.Write("autorun.inf", "[ZVK-Product]\nTitle=Hidden\n");
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    const MediumSnapshot medium = Load();
    EXPECT_EQ(medium.settingsProblem, FileProblem::Unreadable);
    EXPECT_EQ(medium.values.Title, std::nullopt);
}

// The load names its folder: it neither needs nor changes the current directory, and
// finds names the Windows way inside that folder.
TEST_F(MediumSnapshotTest, ReadsTheFolderItIsGivenWhateverTheCurrentDirectory)
{
    medium_.Write("AUTORUN.INF", "[ZVK-Product]\r\nTitle=Given\r\n[ZVK-Layout]\r\nButtonUp=MENU\\Up.BMP\r\n");
    medium_.Write("menu/up.bmp", std::span<const std::byte>(SolidBmp(60, 30, 0x102030)));
    const fs::path before = fs::current_path();
    const MediumSnapshot medium = Load();
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(medium.settingsFileName, "AUTORUN.INF");
    EXPECT_EQ(medium.values.Title, "Given");
    const presentation::ArtworkLoad* up = medium.ArtworkOf("ButtonUp");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->path, medium_.At("menu/up.bmp").string());
    ASSERT_NE(up->picture, nullptr) << up->reason;
    EXPECT_EQ(medium.PictureFor(&MenuSettings::ButtonUpFile)->Width(), 60);
}

// The menu gets only the pictures it shows; the check also the other display's backdrop.
// Each picture keeps why it did not load.
TEST_F(MediumSnapshotTest, LoadsEachPictureOnceWithItsReason)
{
    medium_.Write("autorun.inf", "[ZVK-Layout]\nBackdrop=full.bmp\nBackdropLowRes=low.bmp\nButtonUp=gone.bmp\n"
                                 "ButtonGlow=broken.bmp\n");
    medium_.Write("full.bmp", std::span<const std::byte>(SolidBmp(600, 400, 0x00FF00)));
    medium_.Write("low.bmp", std::span<const std::byte>(SolidBmp(600, 400, 0x0000FF)));
    medium_.Write("broken.bmp", "BM not really");

    const MediumSnapshot check = Load(LoadPurpose::Check);
    ASSERT_EQ(check.artwork.size(), 4u);
    EXPECT_TRUE(check.ArtworkOf("Backdrop")->shown);
    EXPECT_FALSE(check.ArtworkOf("BackdropLowRes")->shown);
    EXPECT_NE(check.ArtworkOf("BackdropLowRes")->picture, nullptr);
    EXPECT_EQ(check.ArtworkOf("ButtonUp")->reason, "there is no file gone.bmp");
    EXPECT_FALSE(check.ArtworkOf("ButtonGlow")->reason.empty());
    EXPECT_EQ(check.ArtworkOf("ButtonGlow")->picture, nullptr);
    EXPECT_TRUE(LookedFor(check, medium_.At("gone.bmp")));

    const MediumSnapshot menu = Load(LoadPurpose::Menu, 4);
    EXPECT_EQ(menu.ArtworkOf("Backdrop"), nullptr);
    ASSERT_NE(menu.ArtworkOf("BackdropLowRes"), nullptr);
    EXPECT_TRUE(menu.ArtworkOf("BackdropLowRes")->shown);
    EXPECT_FALSE(LookedFor(menu, medium_.At("full.bmp")));
}

// A failing integer stops the menu before its artwork and pages, so the load reads none of
// them either, and keeps the values read before the failure.
TEST_F(MediumSnapshotTest, AFailingIntegerEndsTheLoadWhereTheMenuStops)
{
    medium_.Write("autorun.inf", "[ZVK-Product]\nTitle=Stops\n[ZVK-Layout]\nButtonUp=up.bmp\nGroupOneTop=12px\n"
                                 "[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Command=setup.sh\n");
    medium_.Write("up.bmp", std::span<const std::byte>(SolidBmp(10, 10, 0)));
    const MediumSnapshot medium = Load();
    ASSERT_TRUE(medium.reading.failure);
    EXPECT_EQ(medium.reading.failure->message, "'12px' is not a valid integer value");
    EXPECT_EQ(medium.values.Title, "Stops");
    EXPECT_EQ(medium.values.ButtonUpFile, "up.bmp");
    EXPECT_TRUE(medium.artwork.empty());
    EXPECT_TRUE(medium.items.empty());
    EXPECT_EQ(medium.values.MenuEntries[0][0].Caption, "");
}

// The commands a click would start are planned for the check, not for the menu, which
// plans one when it is clicked.
TEST_F(MediumSnapshotTest, PlansLaunchCommandsForTheCheck)
{
    medium_.Write("autorun.inf", "[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Command=SETUP\\Install.sh\n"
                                 "Item[1][0].Caption=More\nItem[1][0].Command=next\n"
                                 "Item[2][0].Caption=Lost\nItem[2][0].Command=missing.exe\n");
    medium_.Write("setup/install.sh", "#!/bin/sh\n");
    const MediumSnapshot check = Load();
    ASSERT_EQ(check.items.size(), 3u);
    ASSERT_TRUE(check.items[0].plan);
    EXPECT_EQ(check.items[0].plan->way, CommandPlan::Way::StartProgram);
    EXPECT_FALSE(check.items[1].plan);
    ASSERT_TRUE(check.items[2].plan);
    EXPECT_EQ(check.items[2].plan->way, CommandPlan::Way::Refuse);
    EXPECT_TRUE(LookedFor(check, medium_.At("missing.exe")));

    const MediumSnapshot menu = Load(LoadPurpose::Menu);
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_FALSE(menu.items[0].plan);
}

TEST_F(MediumSnapshotTest, PlacesTheGroupsAndTheCopyrightLineByTheMenuRules)
{
    medium_.Write("autorun.inf", "[ZVK-Product]\nCopyrightYears=2026\n[ZVK-Layout]\nGroupOneTop=10\nGroupTwoLeft=0\n"
                                 "CRTop=390\nCRLeft=5\n");
    const MediumSnapshot medium = Load();
    const presentation::Placement& placement = medium.placement;
    // Group one moves up by 231 as a block; group two moves left by 467 as a block.
    EXPECT_EQ(placement.buttons[0].top, 10);
    EXPECT_EQ(placement.captions[0].top, 18);
    EXPECT_EQ(placement.buttons[2].top, 78);
    EXPECT_EQ(placement.buttons[0].left, 99);
    EXPECT_EQ(placement.buttons[3].left, 0);
    EXPECT_EQ(placement.captions[4].left, 13);
    EXPECT_EQ(placement.buttons[3].top, 279);
    // The line would hang below the window at 390, so only its left edge moves.
    EXPECT_GT(placement.copyrightSize.height, 10);
    EXPECT_FALSE(placement.copyrightTop);
    EXPECT_EQ(placement.copyrightLeft, 5);
}

// Every load shows the menu's picture kinds, "jpg" among them, and loading again adds none.
TEST_F(MediumSnapshotTest, ThePictureTableIsFilledOnce)
{
    Load();
    const std::size_t kinds = TPicture::FileFormats().size();
    for (int load = 0; load < 3; ++load)
        Load(load % 2 ? LoadPurpose::Menu : LoadPurpose::Check);
    EXPECT_EQ(TPicture::FileFormats().size(), kinds);
    ASSERT_NE(TPicture::FindFileFormat("BACK.JPG"), nullptr);
    TPicture::RegisterFileFormat("jpg", "JPEGs", TPicture::FindFileFormat("x.jpg")->reader);
    EXPECT_EQ(TPicture::FileFormats().size(), kinds);
}

TEST_F(MediumSnapshotTest, TakesTheSettingsFromMemory)
{
    medium_.Write("autorun.inf", "[ZVK-Product]\nTitle=On disc\n");
    const std::string text = "[ZVK-Product]\nTitle=In memory\n";
    const MediumSnapshot medium = presentation::LoadMediumWithSettings(
        medium_.Path().string(), std::as_bytes(std::span(text.data(), text.size())), 24, LoadPurpose::Check);
    EXPECT_EQ(medium.values.Title, "In memory");
    EXPECT_EQ(medium.settingsProblem, FileProblem::None);
}

}  // namespace
