/*
 * Checks path lookup, the existence test and bounded reading against real files, links and FIFOs
 * in a folder made for each test. The lookup tests ask for names in Windows form, with backslashes
 * and other letter case, and compare the result with the absolute path expected under the folder's
 * root. Relative names depend on the current directory, so the tests lay out files first and query
 * afterwards. The reading tests pass absolute paths, since they are about file types and sizes and
 * not about name matching.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/Files.h"
#include "tests/support/files/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder that is the current directory for the length of one test.
class FilesTest : public testing::Test {
protected:
    void MakeFile(const std::string& relative, const std::string& content = "x") { folder_.Write(relative, content); }
    std::string At(const std::string& relative) const { return root_ + "/" + relative; }

    // Must stay declared before root_, which is initialised from its path; members are built in
    // declaration order.
    WorkingFolder folder_{"files"};
    const std::string root_ = folder_.Path().string();
};

TEST_F(FilesTest, CurrentDirHasNoTrailingSeparator)
{
    EXPECT_EQ(GetCurrentDir(), root_);
}

TEST_F(FilesTest, ResolvesWindowsNamesCaseInsensitively)
{
    MakeFile("autorun.inf");
    MakeFile("menu/button.bmp");
    MakeFile("setup/Disk1/setup.exe");
    MakeFile("Tools/ÄPFEL.txt");
    // Separators are turned and doubled ones collapse, but "." and ".." stay in the result:
    // "MENU\..\AUTORUN.INF" gives "menu/../autorun.inf", not the shortened path.
    const std::pair<std::string, std::string> cases[] = {
        {"AUTORUN.INF", At("autorun.inf")},
        {"autorun.inf", At("autorun.inf")},
        {"MENU\\Button.BMP", At("menu/button.bmp")},
        {"Setup\\DISK1\\Setup.Exe", At("setup/Disk1/setup.exe")},
        {"tools\\äpfel.TXT", At("Tools/ÄPFEL.txt")},
        {".\\menu\\\\button.bmp", At("./menu/button.bmp")},
        {At("MENU/BUTTON.BMP"), At("menu/button.bmp")},
        {"MENU\\..\\AUTORUN.INF", At("menu/../autorun.inf")},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(ResolvePath(name), expected) << name;
    }
}

TEST_F(FilesTest, NameWithoutMatchComesBackJoinedButUnchanged)
{
    MakeFile("menu/button.bmp");
    // The folder "menu" exists, yet "MENU" keeps its case in the result: when a later part has no
    // match, the parts before it are not corrected either.
    EXPECT_EQ(ResolvePath("MENU\\missing.bmp"), At("MENU/missing.bmp"));
    EXPECT_EQ(ResolvePath("nowhere\\button.bmp"), At("nowhere/button.bmp"));
    // Here a regular file stands where a folder is needed, which counts as no match and not as an
    // error.
    EXPECT_EQ(ResolvePath("menu\\button.bmp\\inside"), At("menu/button.bmp/inside"));
}

TEST_F(FilesTest, ExactCaseWinsAndOtherwiseTheChoiceIsByteOrder)
{
    MakeFile("Readme.txt", "mixed");
    MakeFile("README.TXT", "upper");
    MakeFile("readme.TXT", "lower");
    EXPECT_EQ(ResolvePath("Readme.txt"), At("Readme.txt"));
    EXPECT_EQ(ResolvePath("readme.TXT"), At("readme.TXT"));
    // No entry has exactly this name and all three match without case. "README.TXT" wins because
    // its second byte, "E" (0x45), sorts before the "e" (0x65) of the other two.
    EXPECT_EQ(ResolvePath("README.txt"), At("README.TXT"));
}

TEST_F(FilesTest, RootIsJoinedWithOneSeparator)
{
    // The root already ends in a separator, so joining it like other folders would give
    // "//discmenu-no-such-file.inf".
    fs::current_path("/");
    EXPECT_EQ(GetCurrentDir(), "/");
    EXPECT_EQ(ResolvePath("discmenu-no-such-file.inf"), "/discmenu-no-such-file.inf");
    EXPECT_EQ(ResolvePath("\\discmenu-no-such-file.inf"), "/discmenu-no-such-file.inf");
}

TEST_F(FilesTest, FileExistsOnlyForEntriesThatAreNoFolder)
{
    MakeFile("autorun.inf");
    MakeFile("Folder.INF/inside.txt");
    fs::create_symlink("autorun.inf", At("link.inf"));
    fs::create_symlink("missing.inf", At("dangling.inf"));
    // Two links that point at each other, so following either one never reaches a file. Creating a
    // link does not need its target to exist.
    fs::create_symlink("loop-b", At("loop-a"));
    fs::create_symlink("loop-a", At("loop-b"));
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);

    const std::pair<std::string, bool> cases[] = {
        {"AUTORUN.INF", true},
        {"link.inf", true},
        {"pipe", true},  // counts without being opened, so without blocking
        {"folder.inf", false},
        {"folder.inf\\INSIDE.TXT", true},
        {"missing.inf", false},
        {"dangling.inf", false},
        {"loop-a", false},
        {"loop-a\\autorun.inf", false},
        {".", false},
        {"", false},
    };
    for (const auto& [name, exists] : cases) {
        EXPECT_EQ(FileExists(name), exists) << name;
    }
}

TEST_F(FilesTest, ReadRegularFileReadsWholeFilesWithinTheLimit)
{
    MakeFile("ten.txt", "0123456789");
    MakeFile("empty.txt", "");

    const auto whole = ReadRegularFile(At("ten.txt"), 10);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole->data()), whole->size()), "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9, not cut
    // short.
    EXPECT_FALSE(ReadRegularFile(At("ten.txt"), 9).has_value());
    const auto empty = ReadRegularFile(At("empty.txt"), 0);
    // An empty file gives a value holding no bytes, which callers can tell from a refusal.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FilesTest, ReadRegularFileRefusesEverythingElse)
{
    MakeFile("dir/inside.txt");
    fs::create_symlink("missing.inf", At("dangling.inf"));
    fs::create_symlink("loop-b", At("loop-a"));
    fs::create_symlink("loop-a", At("loop-b"));
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);

    // A FIFO without a writer: reading it the ordinary way would wait for ever.
    for (const std::string& path : {At("pipe"), At("dir"), At("missing"), At("dangling.inf"), At("loop-a"),
                                    std::string("/dev/null"), std::string()}) {
        // The limit of 1 MiB is far above what these paths could hold, so a refusal comes from the
        // kind of entry and not from its size.
        EXPECT_FALSE(ReadRegularFile(path, 1 << 20).has_value()) << path;
    }
}

TEST_F(FilesTest, ReadRegularFileReadsFilesLongerThanTheyClaim)
{
    // Files in /proc report a size of 0 and still have content.
    const auto status = ReadRegularFile("/proc/self/status", 1 << 20);
    // A reader that sized its buffer from the reported 0 would return an empty value here, so the
    // check below needs actual content.
    ASSERT_TRUE(status.has_value());
    EXPECT_FALSE(status->empty());
}

}  // namespace
