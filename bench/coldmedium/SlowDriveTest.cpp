// The slow drive's cost model, and the files it serves through FUSE: the bytes, modes and
// folders of the image, read where the image puts them. The mounts need root.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "bench/coldmedium/DriveModel.h"
#include "bench/coldmedium/IsoTree.h"
#include "bench/coldmedium/SlowDriveMount.h"
#include "tests/support/files/FileContent.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kSector = DriveModel::kSectorBytes;

TEST(DriveModel, ChargesSeeksTransferAndNothingForWhatWasRead)
{
    // A drive of 1 s a seek and 1 sector a second, after reading sectors 10 and 11.
    struct Case {
        const char* what;
        std::uint64_t offset;
        std::uint64_t length;
        double seconds;
        int seeks;
    };
    const Case cases[] = {
        {"where the last read ended: transfer only", 12 * kSector, 2 * kSector, 2, 0},
        {"part of a sector costs the whole sector", 12 * kSector + 100, 10, 1, 0},
        {"behind the head: a seek", 2 * kSector, kSector, 2, 1},
        {"a gap longer than a seek costs a seek", 20 * kSector, kSector, 2, 1},
        {"what was read costs nothing", 10 * kSector, 2 * kSector, 0, 0},
        // Sector 9 after a seek back, then sector 12: two sectors of read-through cost more
        // than a seek.
        {"a read across what was read costs only the rest", 9 * kSector, 4 * kSector, 1 + 1 + 1 + 1, 2},
        {"nothing read costs nothing", 30 * kSector, 0, 0, 0},
    };
    for (const Case& test : cases) {
        // A fresh drive for each case, since a read changes both the cache and the head. The
        // preload leaves the head at sector 12.
        DriveModel drive({"test", 1.0, static_cast<double>(kSector)});
        drive.Preload(10 * kSector, 2 * kSector);
        const DriveModel::Cost cost = drive.Read(test.offset, test.length);
        EXPECT_DOUBLE_EQ(cost.seconds, test.seconds) << test.what;
        EXPECT_EQ(cost.seeks, test.seeks) << test.what;
    }
    // Reading through: 0.5 s of gap instead of a 1 s seek.
    DriveModel drive({"test", 1.0, 2.0 * kSector});
    drive.Preload(10 * kSector, 2 * kSector);
    // The head is at 12, so the gap is one sector: 0.5 s at two sectors a second, less than the
    // seek. Gap and sector together make 1.0 s and two sectors of bytes.
    const DriveModel::Cost through = drive.Read(13 * kSector, kSector);
    EXPECT_DOUBLE_EQ(through.seconds, 1.0);
    EXPECT_EQ(through.seeks, 0);
    EXPECT_EQ(through.bytes, 2 * kSector);
}

// Builds a small source tree and an ISO image of it anew for each test. The source stays on disk,
// so that what the mount serves can be compared with it.
class SlowDrive : public testing::Test {
protected:
    // A skip or a failed assertion here returns at once, and the test's body is then not run.
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "skipped: needs root, for the mounts";
        if (std::system("command -v xorriso >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "skipped: needs xorriso";
        // The mounts stay in a mount namespace of the test's own. The order matters: made private
        // after the unshare, the change applies to this namespace alone, and without it mounts
        // could still spread to the one it was copied from.
        ASSERT_EQ(unshare(CLONE_NEWNS), 0);
        ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
        // Sizes around the sector and the kernel's read sizes, an empty file, a program,
        // nested folders and a name no ISO 9660 name can hold.
        std::string pattern;
        // The pattern repeats every 251 bytes, which does not divide a sector: sector 0 starts
        // with 0, sector 1 with 2048 * 7 % 251 = 29. No two whole sectors of the 300000 bytes are
        // alike, so data served from the wrong place shows up in a comparison.
        for (int index = 0; index < 300000; ++index)
            pattern.push_back(static_cast<char>(index * 7 % 251));
        source_.Write("autorun.inf", "[ZVK-Product]\r\nTitle=x\r\n");
        source_.Write("empty", "");
        source_.Write("menu/one sector.bin", pattern.substr(0, kSector));
        // One byte over a sector, so the file takes two sectors on the medium.
        source_.Write("menu/deeper/Backdrop Picture.jpeg", pattern.substr(0, kSector + 1));
        source_.Write("big.bin", pattern);
        fs::permissions(source_.Write("discmenu/x86_64", pattern.substr(0, 5000)), fs::perms(0755));
        image_ = work_.At("medium.iso");
        // -R records the Rock Ridge names and modes. Without them IsoTree falls back to the ISO
        // names and to modes 0555 and 0444.
        ASSERT_EQ(std::system(("xorriso -as mkisofs -quiet -R -o '" + image_.string() + "' '" +
                               source_.Path().string() + "' >/dev/null 2>&1")
                                  .c_str()),
                  0);
        mountPoint_ = work_.At("mounted");
        fs::create_directories(mountPoint_);
    }

    TemporaryFolder source_{"slow-drive-source"};
    TemporaryFolder work_{"slow-drive"};
    fs::path image_;
    fs::path mountPoint_;
};

TEST_F(SlowDrive, ServesTheImagesFilesFolderAndModes)
{
    // A local of the test's body, so the mount is gone before the fixture's folders are.
    SlowDriveMount mount(SLOW_DRIVE_BINARY, "instant", image_, mountPoint_);
    ASSERT_TRUE(mount.Mounted()) << mount.Error();
    std::set<std::string> served;
    for (const auto& entry : fs::recursive_directory_iterator(mountPoint_)) {
        const fs::path relative = fs::relative(entry.path(), mountPoint_);
        served.insert(relative.string());
        const fs::path original = source_.Path() / relative;
        EXPECT_EQ(entry.is_directory(), fs::is_directory(original)) << relative;
        EXPECT_EQ(fs::status(entry.path()).permissions(), fs::status(original).permissions()) << relative;
        if (!entry.is_directory()) {
            EXPECT_EQ(ReadFile(entry.path()), ReadFile(original)) << relative;
        }
    }
    std::set<std::string> expected;
    for (const auto& entry : fs::recursive_directory_iterator(source_.Path()))
        expected.insert(fs::relative(entry.path(), source_.Path()).string());
    // The loop above checks only what is served; comparing the sets also finds entries of the
    // source that the mount leaves out.
    EXPECT_EQ(served, expected);
    // An unknown name has to be reported as not found: on another error fs::exists throws.
    EXPECT_FALSE(fs::exists(mountPoint_ / "missing"));
    EXPECT_TRUE(mount.Unmount());
}

TEST_F(SlowDrive, WritesDownEachReadWithWhatItCost)
{
    const fs::path trace = work_.At("trace");
    {
        SlowDriveMount mount(SLOW_DRIVE_BINARY, "usb", image_, mountPoint_, trace);
        ASSERT_TRUE(mount.Mounted()) << mount.Error();
        ASSERT_EQ(ReadFile(mountPoint_ / "menu/deeper/Backdrop Picture.jpeg").size(), kSector + 1);
        // Read again: from the kernel's cache, or the drive's, at no cost.
        ReadFile(mountPoint_ / "menu/deeper/Backdrop Picture.jpeg");
        // Unmount waits for the daemon to end, so the trace is complete before it is read below.
        EXPECT_TRUE(mount.Unmount());
    }
    const std::vector<DriveRead> reads = ReadDriveTrace(trace);
    std::vector<std::string> paths;
    int fileReads = 0;
    for (const DriveRead& read : reads) {
        paths.push_back(read.path);
        if (!read.folder) {
            ++fileReads;
            EXPECT_EQ(read.path, "/menu/deeper/Backdrop Picture.jpeg");
            // 2049 bytes round up to two sectors. More is allowed, since a gap that is read
            // through counts as bytes too.
            EXPECT_GE(read.bytes, 2 * kSector);
        }
    }
    // The two cold folders on the way, then the file, once.
    EXPECT_EQ(paths, (std::vector<std::string>{"/menu", "/menu/deeper", "/menu/deeper/Backdrop Picture.jpeg"}));
    EXPECT_EQ(fileReads, 1);
}

// Needs only the image, not a mount: IsoTree reads it straight from memory, and the spans point
// into `bytes`.
TEST_F(SlowDrive, CutImagesAreRefusedOrReadWithinTheirBytes)
{
    const std::string bytes = ReadFile(image_);
    ASSERT_FALSE(bytes.empty());
    const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
    // The whole image has to be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(IsoTree::Read({data, bytes.size()}));
    // The cuts fall before the first volume descriptor at sector 16 (0 and 100 bytes), inside it
    // after its type and magic but before the root record at byte 156, right behind it so that the
    // root folder lies outside, and halfway through, where extents reach past the end.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, 16 * kSector + 10, 17 * kSector, bytes.size() / 2})
        EXPECT_FALSE(IsoTree::Read({data, size})) << size;
}

}  // namespace
