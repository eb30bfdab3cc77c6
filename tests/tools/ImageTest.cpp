#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

// A small medium as --make-medium leaves it, with a title that needs a sensible upper-case
// form, pictures, and a file whose name no 8.3 namespace keeps, named by an item.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (RunShell("command -v xorriso && command -v mcopy && command -v mdir && "
                     "(command -v mkfs.fat || test -x /usr/sbin/mkfs.fat)")
                .status != 0)
            GTEST_SKIP() << "skipped: needs xorriso, mtools and dosfstools (scripts/run-tests installs them)";
        medium_.Write("autorun.inf", "[ZVK-Product]\nTitle=Gro\xC3\x9F" "mann & S\xC3\xB6hne Demo-DVD\n"
                                     "[ZVK-Layout]\nBackdrop=menu\\backdrop.jpg\nButtonUp=menu\\button.bmp\n"
                                     "ButtonGlow=menu\\glow.bmp\n[ZVK-Menu]\nItem[0][0].Caption=Install\n"
                                     "Item[0][0].Command=setup\\install-everything.sh\n");
        // Written in another order than the menu reads them, so that the image's order is its own.
        medium_.Write("menu/glow.bmp", std::string(5000, 'g'));
        medium_.Write("menu/button.bmp", std::string(5000, 'b'));
        medium_.Write("menu/backdrop.jpg", std::string(20000, 'j'));
        medium_.Write("Read me first, please.txt", "read me\n");
        medium_.Write("setup/install-everything.sh", "#!/bin/sh\necho installed\n");
        const Result made = installed_.Run("--make-medium " + Quote(medium_.Path()));
        ASSERT_EQ(made.status, 0) << made.output;
        for (const auto& entry : fs::directory_iterator(medium_.Path() / "discmenu"))
            programs_.push_back("discmenu/" + entry.path().filename().string());
        ASSERT_FALSE(programs_.empty());
    }

    Result MakeImage(const fs::path& image) const
    {
        return installed_.Run("--make-image " + Quote(image) + " " + Quote(medium_.Path()));
    }

    // Each data file of a disc by its path in one namespace (xorriso -read_fs), with its
    // first block.
    static std::map<std::string, long> DiscFiles(const fs::path& image, const std::string& namespaceMode)
    {
        const Result listing = RunShell("xorriso -no_rc -read_fs " + namespaceMode + " -indev " + Quote(image) +
                                        " -find / -type f -exec report_lba 2>/dev/null");
        std::map<std::string, long> files;
        const std::regex line(R"(File data lba: +0 , +(\d+) ,[^']*'/([^']*)')");
        for (auto match = std::sregex_iterator(listing.output.begin(), listing.output.end(), line);
             match != std::sregex_iterator(); ++match)
            files[(*match)[2]] = std::stol((*match)[1]);
        return files;
    }

    const InstalledTool installed_{true};
    TemporaryFolder medium_{"image-medium"};
    TemporaryFolder out_{"image-out"};
    std::vector<std::string> programs_;
};

TEST_F(ImageTest, TheDiscIsNamedFromTheTitleLaidOutInReadOrderWithExecutablePrograms)
{
    const fs::path image = out_.At("demo.iso");
    const Result made = MakeImage(image);
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("volume id \"GROSSMANN_SOHNE_DEMO_DVD\""), std::string::npos) << made.output;
    EXPECT_TRUE(std::regex_search(made.output, std::regex(R"(\d+\.\d MB \(\d+ bytes\), in \d+\.\d\d s)")))
        << made.output;
    EXPECT_NE(RunShell("xorriso -no_rc -indev " + Quote(image) + " -pvd_info 2>/dev/null").output.find(
                  "Volume Id    : GROSSMANN_SOHNE_DEMO_DVD"),
              std::string::npos);

    // Rock Ridge: the starter and the programs may be run, the rest only read.
    const std::string modes = RunShell("xorriso -no_rc -indev " + Quote(image) + " -find / -type f -exec lsdl 2>/dev/null").output;
    const std::regex entry(R"(([-rwx]{10}) .*'/([^']*)')");
    for (auto match = std::sregex_iterator(modes.begin(), modes.end(), entry); match != std::sregex_iterator(); ++match) {
        const std::string path = (*match)[2];
        const bool program = path == "autorun.sh" || std::count(programs_.begin(), programs_.end(), path);
        EXPECT_EQ((*match)[1], program ? "-rwxr-xr-x" : "-rw-r--r--") << path;
    }

    // Joliet keeps the long name as it is.
    EXPECT_TRUE(DiscFiles(image, "norock").count("Read me first, please.txt"));

    // Starter, programs, settings, then the pictures in the order the menu opens them.
    const auto blocks = DiscFiles(image, "any");
    std::vector<std::string> order = {"autorun.sh"};
    order.insert(order.end(), programs_.begin(), programs_.end());
    std::sort(order.begin() + 1, order.end(), [&](const std::string& a, const std::string& b) { return blocks.at(a) < blocks.at(b); });
    order.insert(order.end(), {"autorun.inf", "menu/backdrop.jpg", "menu/button.bmp", "menu/glow.bmp"});
    for (std::size_t index = 1; index < order.size(); ++index)
        EXPECT_LT(blocks.at(order[index - 1]), blocks.at(order[index])) << order[index - 1] << " before " << order[index];
    for (const auto& [path, block] : blocks) {
        if (std::find(order.begin(), order.end(), path) == order.end()) {
            EXPECT_LT(blocks.at("menu/glow.bmp"), block) << path << " lies among the files read first";
        }
    }
}

TEST_F(ImageTest, TheStickIsLabelledFromTheTitleAndHoldsTheMedium)
{
    const fs::path image = out_.At("demo.img");
    const Result made = MakeImage(image);
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("label \"GROSSMANN &\""), std::string::npos) << made.output;
    const std::string root = RunShell("MTOOLS_SKIP_CHECK=1 mdir -a -i " + Quote(image) + " ::/ 2>&1").output;
    EXPECT_NE(root.find("Volume in drive : is GROSSMANN &"), std::string::npos) << root;
    EXPECT_NE(root.find("Read me first, please.txt"), std::string::npos) << root;
    EXPECT_EQ(RunShell("MTOOLS_SKIP_CHECK=1 mtype -i " + Quote(image) + " ::/" + programs_.front()).output,
              ReadFile(medium_.At(programs_.front())));
    // Sized to fit with room to spare, not a fixed size.
    const auto size = fs::file_size(image);
    EXPECT_GT(size, 1u << 20);
    EXPECT_LT(size, 8u << 20);
}

// A file that is no image of ours is never replaced, an image made before is; whatever
// fails leaves nothing under the name, nor beside it.
TEST_F(ImageTest, KeepsAFileItDidNotMakeAndLeavesNothingOnFailure)
{
    for (const char* name : {"kept.iso", "kept.img"}) {
        out_.Write(name, "not an image\n");
        const Result refused = MakeImage(out_.At(name));
        EXPECT_EQ(refused.status, 1) << name;
        EXPECT_NE(refused.output.find("exists and is not an image discmenu-check made, so it is kept"),
                  std::string::npos)
            << refused.output;
        EXPECT_EQ(ReadFile(out_.At(name)), "not an image\n");
    }
    for (const char* name : {"again.iso", "again.img"}) {
        ASSERT_EQ(MakeImage(out_.At(name)).status, 0) << name;
        EXPECT_EQ(MakeImage(out_.At(name)).status, 0) << name << " made again over its earlier self";
    }

    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    TemporaryFolder notMedium{"not-a-medium"};
    const std::vector<Case> cases = {
        {"--make-image " + Quote(out_.At("a.iso")) + " " + Quote(notMedium.Path()), 1,
         "is not a medium: it has no autorun.inf"},
        {"--make-image " + Quote(out_.At("missing/a.iso")) + " " + Quote(medium_.Path()), 1, "there is no folder"},
        {"--make-image " + Quote(medium_.At("a.iso")) + " " + Quote(medium_.Path()), 1,
         "inside the medium it is made of"},
        {"--make-image " + Quote(out_.At("a.zip")) + " " + Quote(medium_.Path()), 2, "name the image OUT.iso"},
    };
    for (const Case& failing : cases) {
        const Result result = installed_.Run(failing.arguments);
        EXPECT_EQ(result.status, failing.status) << failing.arguments;
        EXPECT_NE(result.output.find(failing.message), std::string::npos) << result.output;
    }
    // Without xorriso on the PATH.
    TemporaryFolder emptyPath{"empty-path"};
    const Result noTool = RunShell("PATH=" + Quote(emptyPath.Path()) + " " + DISCMENU_CHECK + " --make-image " +
                                   Quote(out_.At("a.iso")) + " " + Quote(medium_.Path()) + " 2>&1");
    EXPECT_EQ(noTool.status, 1);
    EXPECT_NE(noTool.output.find("xorriso is not installed (Debian package xorriso)"), std::string::npos)
        << noTool.output;

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out_.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"again.img", "again.iso", "kept.img", "kept.iso"}));
    EXPECT_FALSE(fs::exists(medium_.At("a.iso")));
}

// Images made by hand, whose 8.3 names cut the name of the file an item starts: the check
// of the image says so as an error, naming the namespace.
TEST_F(ImageTest, TheCheckOfAnImageReportsTheNamesANamespaceCuts)
{
    struct Case {
        std::string name;
        std::string make;  // shell command making the image at $IMAGE from $MEDIUM
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Rock Ridge, which xorriso writes unless told otherwise, and level-1 plain names.
        {"rock.iso", "xorriso -as mkisofs -o \"$IMAGE\" \"$MEDIUM\"",
         "setup/install-everything.sh: error: is setup/install_.sh in plain ISO 9660"},
        // Neither Rock Ridge nor Joliet: the plain names are the only ones.
        {"plain.iso", "xorriso -as mkisofs --norock -o \"$IMAGE\" \"$MEDIUM\"",
         "setup/install-everything.sh: error: is not on the image under its name: its only names are plain ISO 9660"},
        {"stick.img", "mkfs.fat -C \"$IMAGE\" 4096 && MTOOLS_SKIP_CHECK=1 mcopy -s -i \"$IMAGE\" \"$MEDIUM\"/* ::/",
         "setup/install-everything.sh: error: is setup/instal~1.sh in FAT short names"},
    };
    for (const Case& image : cases) {
        const fs::path path = out_.At(image.name);
        ASSERT_EQ(RunShell("PATH=$PATH:/usr/sbin IMAGE=" + Quote(path) + " MEDIUM=" + Quote(medium_.Path()) + " sh -c '" +
                           image.make + "' >/dev/null 2>&1")
                      .status,
                  0)
            << image.name;
        const Result checked = RunCheck(Quote(path));
        EXPECT_EQ(checked.status, 2) << checked.output;
        EXPECT_NE(checked.output.find(image.expected), std::string::npos) << checked.output;
    }
    // The same finding in every namespace is told once, without naming one.
    const Result rock = RunCheck(Quote(out_.At("rock.iso")));
    EXPECT_EQ(rock.output.find("plain ISO 9660: autorun.inf:0: setup"), std::string::npos) << rock.output;
    EXPECT_NE(rock.output.find("rock.iso: Rock Ridge and plain ISO 9660 (without Joliet)"), std::string::npos)
        << rock.output;
}

// An image too large to copy whole is checked within bounds, and the check says what it
// left out, as that may change what it finds.
TEST_F(ImageTest, AHugeImageIsCheckedWithinItsLimitsAndSaysSo)
{
    ASSERT_EQ(RunShell("mkdir " + Quote(medium_.At("many")) + " && cd " + Quote(medium_.At("many")) +
                       " && seq 1 10050 | xargs touch && truncate -s 65M " + Quote(medium_.At("huge.bin")) +
                       " && xorriso -as mkisofs -quiet -R -J -o " + Quote(out_.At("huge.iso")) + " " +
                       Quote(medium_.Path()) + " >/dev/null 2>&1")
                  .status,
              0);
    const Result checked = RunCheck(Quote(out_.At("huge.iso")));
    for (const char* said : {"huge.iso: warning: Rock Ridge has 100", "files; only the first 10000 were checked",
                             "huge.iso: warning: 1 large file was read only up to 64 KiB, so what the check says "
                             "of its content"})
        EXPECT_NE(checked.output.find(said), std::string::npos) << said << "\n" << checked.output;
}

TEST_F(ImageTest, AFileThatIsNoImageIsSaidToBeNone)
{
    for (const char* name : {"garbage.iso", "garbage.img"}) {
        out_.Write(name, "not an image at all\n");
        const Result checked = RunShell(std::string(DISCMENU_CHECK) + " " + Quote(out_.At(name)) + " 2>&1");
        EXPECT_EQ(checked.status, 2) << name;
        EXPECT_TRUE(checked.output.find("is not an ISO 9660 disc image") != std::string::npos ||
                    checked.output.find("mtools cannot read it as a FAT file system") != std::string::npos)
            << checked.output;
    }
    EXPECT_NE(RunShell(std::string(DISCMENU_CHECK) + " " + Quote(out_.At("missing.iso")) + " 2>&1").output.find(
                  "there is no image"),
              std::string::npos);
}

TEST_F(ImageTest, ImagesOfTheCheckAreReadLikeTheirMountedFolders)
{
    const fs::path disc = out_.At("demo.iso");
    ASSERT_EQ(MakeImage(disc).status, 0);
    const Result checked = RunCheck("--notes " + Quote(disc));
    EXPECT_NE(checked.output.find("demo.iso: Rock Ridge, Joliet and plain ISO 9660\n"), std::string::npos)
        << checked.output;
    // A name only the plain names cut is no error for a file the medium does not name.
    EXPECT_NE(checked.output.find("Read me first, please.txt: note: is read_me_first__please.txt in plain ISO 9660"),
              std::string::npos)
        << checked.output;
}

// The machine's own program of a medium: the one whose ELF machine is that of /bin/pwd.
std::string ProgramOfThisMachine(const fs::path& medium, const std::vector<std::string>& programs)
{
    const auto machine = [](const fs::path& file) { return ReadFile(file).substr(18, 2); };
    for (const std::string& program : programs) {
        if (machine(medium / program) == machine("/bin/pwd"))
            return program;
    }
    return "";
}

// Both images mounted as desktops mount them where the kernel has no ISO 9660 or FAT:
// through FUSE. The starter, run from the mount, starts the machine's program (here
// /bin/pwd, which says where it runs) from the medium's root.
TEST_F(ImageTest, BothImagesStartTheMenuWhenMountedThroughFuse)
{
    if (access("/dev/fuse", R_OK | W_OK) != 0 ||
        RunShell("command -v fuseiso && command -v fusefat && command -v fusermount").status != 0)
        GTEST_SKIP() << "skipped: needs /dev/fuse, fuseiso and fusefat (scripts/run-tests installs them)";
    const std::string program = ProgramOfThisMachine(medium_.Path(), programs_);
    ASSERT_FALSE(program.empty());
    fs::copy_file("/bin/pwd", medium_.At(program), fs::copy_options::overwrite_existing);
    struct Mount {
        const char* image;
        const char* command;
    };
    for (const Mount& kind : {Mount{"demo.iso", "fuseiso"}, Mount{"demo.img", "fusefat -o ro"}}) {
        const fs::path image = out_.At(kind.image);
        ASSERT_EQ(MakeImage(image).status, 0) << kind.image;
        TemporaryFolder mount{"image-mount"};
        ASSERT_EQ(RunShell(std::string(kind.command) + " " + Quote(image) + " " + Quote(mount.Path()) +
                           " >/dev/null 2>&1")
                      .status,
                  0)
            << kind.image;
        const Result started = RunShell("cd / && /bin/sh " + Quote(mount.Path() / "autorun.sh") + " 2>&1");
        EXPECT_EQ(started.status, 0) << kind.image << ": " << started.output;
        EXPECT_EQ(started.output, mount.Path().string() + "\n") << kind.image;
        EXPECT_EQ(ReadFile(mount.At("autorun.inf")), ReadFile(medium_.At("autorun.inf"))) << kind.image;
        EXPECT_EQ(RunShell("fusermount -u " + Quote(mount.Path())).status, 0) << kind.image;
    }
}

}  // namespace
