// The real menu on media that are damaged, hostile or read-only: each must bring the menu
// up, keep it running and let it close with exit code 0, and the menu must change nothing
// on the medium, whatever the medium holds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/e2e/MediumSnapshot.h"
#include "tests/e2e/MenuWindow.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/bytes/ByteWriter.h"
#include "tests/support/files/FileContent.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/BmpWriter.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSampleDisc = fs::path(DISCMENU_SOURCE_DIR) / "examples/sample-disc";

// Cyan captions, white under the pointer (colours are BBGGRR), an item in slot 0 whose
// caption lies at (172, 249), and the three pictures, by default under the names the
// picture cases fill with something hostile.
std::string MenuSettings(const std::string& backdrop = "menu\\backdrop.jpg",
                         const std::string& button = "menu\\button.bmp", const std::string& glow = "menu\\glow.jpg")
{
    return "[ZVK-Layout]\r\nTextColor=FFFF00\r\nTextHigh=FFFFFF\r\nBackdrop=" + backdrop + "\r\nButtonUp=" + button +
           "\r\nButtonGlow=" + glow + "\r\n[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\n"
           "Item[0][0].Command=setup\\install.sh\r\n";
}

constexpr std::uint32_t kCaption = 0x00FFFF;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kButtonFace = 0xC0C0C0;
constexpr int kCaptionBox[] = {172, 249, 60, 19};

// A 24-bit bitmap file whose header claims width x height pixels and that holds
// `pixelBytes` bytes of pixel data, however many the header asks for.
std::string BitmapFile(std::int32_t width, std::int32_t height, std::size_t pixelBytes)
{
    return AsString(bmptest::BmpFile({.width = width, .height = height, .bitsPerPixel = 24},
                                     bmptest::Bytes(pixelBytes, std::byte{0x40})));
}

// The sample disc's backdrop with the size in its frame header replaced. A JPEG header
// holds 16 bits per dimension, so 65535 x 65535 is the most a JPEG can claim.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::string bytes = ReadFile(kSampleDisc / "menu/backdrop.jpg");
    // Markers from the start of image on: FF xx, then a big-endian length covering
    // itself; the frame header (SOF0..SOF2) holds precision, height, width.
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            bytes[at + 5] = static_cast<char>(height >> 8);
            bytes[at + 6] = static_cast<char>(height & 0xFF);
            bytes[at + 7] = static_cast<char>(width >> 8);
            bytes[at + 8] = static_cast<char>(width & 0xFF);
            return bytes;
        }
        at += 2 + (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) +
              static_cast<unsigned char>(bytes[at + 3]);
    }
    ADD_FAILURE() << "no frame header in the sample backdrop";
    return bytes;
}

void Link(const fs::path& target, const fs::path& name)
{
    fs::create_directories(name.parent_path());
    fs::create_symlink(target, name);
}

void Fifo(const fs::path& name)
{
    fs::create_directories(name.parent_path());
    ASSERT_EQ(mkfifo(name.c_str(), 0644), 0) << std::strerror(errno);
}

// The settings files too big to make once per test: made once per run, shared through
// hard links (the medium then holds a file of its own name, as on a real disc).
class StockFiles {
public:
    static const StockFiles& Get()
    {
        static const StockFiles stock;
        return stock;
    }
    fs::path Path(const std::string& name) const { return folder_.Path() / name; }

private:
    StockFiles()
    {
        // 50 MB: 200000 keys in the section the title is in, then comment lines, the
        // title last. The reader must go through every line, and index the keys without
        // slowing down.
        constexpr std::size_t kSize = std::size_t{50} << 20;
        std::string big = "[ZVK-Product]\r\n";
        big.reserve(kSize + 4096);
        for (int key = 0; key < 200000; ++key)
            big += "Filler" + std::to_string(key) + "=" + std::string(30, 'x') + "\r\n";
        const std::string comment = "; " + std::string(76, 'c') + "\r\n";
        while (big.size() < kSize)
            big += comment;
        big += "Title=Fifty Megabytes\r\n" + MenuSettings();
        folder_.Write("big.inf", big);
        // One line of 10 MB: the title's value, of which 63 characters arrive.
        folder_.Write("long-line.inf", "[ZVK-Product]\r\nTitle=" + std::string(std::size_t{10} << 20, 'L') + "\r\n" +
                                           MenuSettings());
    }
    TemporaryFolder folder_;
};

void ShareStock(const std::string& stockName, const fs::path& medium)
{
    std::error_code error;
    fs::create_hard_link(StockFiles::Get().Path(stockName), medium / "autorun.inf", error);
    if (error)
        fs::copy_file(StockFiles::Get().Path(stockName), medium / "autorun.inf");
}

std::string Utf16LittleEndianWithMark(const std::u16string& text)
{
    return AsString(ByteWriter().U16(0xFEFF).Utf16(text).Bytes());
}

struct HostileMedium {
    const char* name;
    std::function<void(const fs::path& medium)> prepare;
    std::string title;            // what the window title must be; empty: not checked
    bool backdropShows = false;   // some of the backdrop loads: the panel may not show
    bool hasItems = true;         // an item in slot 0 to see and to point at
};

void PrintTo(const HostileMedium& medium, std::ostream* out)
{
    *out << medium.name;
}

const HostileMedium kMedia[] = {
    {"FiftyMegabyteSettings", [](const fs::path& medium) { ShareStock("big.inf", medium); }, "Fifty Megabytes"},
    {"TenMegabyteLine", [](const fs::path& medium) { ShareStock("long-line.inf", medium); }, std::string(63, 'L')},
    {"NulBytes",
     [](const fs::path& medium) {
         // A reader of terminated text would stop at the first NUL and never see the title.
         const char settings[] = "[ZVK-Product]\r\n\0\0\0\0\r\nCopyrightYears=19\0" "99\r\nTitle=Zeros\0 after it\r\n";
         WriteFile(medium / "autorun.inf", std::string(settings, sizeof settings - 1) + std::string(4096, '\0') +
                                               "\r\n" + MenuSettings());
     },
     "Zeros"},
    {"Utf16WithByteOrderMark",
     [](const fs::path& medium) {
         std::u16string text = u"[ZVK-Product]\r\nTitle=Disque d\u2019\u00E9t\u00E9 \u20AC\r\n";
         for (char ascii : MenuSettings())
             text += static_cast<char16_t>(ascii);
         WriteFile(medium / "autorun.inf", Utf16LittleEndianWithMark(text));
     },
     "Disque d\xE2\x80\x99" "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
    {"SettingsFileIsAFifo", [](const fs::path& medium) { Fifo(medium / "autorun.inf"); }, "", false, false},
    {"TruncatedPictures",
     [](const fs::path& medium) {
         WriteFile(medium / "autorun.inf", MenuSettings());
         // Cut inside the pixels, inside the JPEG headers, and half-way through the
         // JPEG's compressed data.
         WriteFile(medium / "menu/button.bmp", BitmapFile(76, 44, 500));
         const std::string backdrop = ReadFile(kSampleDisc / "menu/backdrop.jpg");
         WriteFile(medium / "menu/glow.jpg", backdrop.substr(0, 150));
         WriteFile(medium / "menu/backdrop.jpg", backdrop.substr(0, backdrop.size() / 2));
     },
     "", true},
    {"PicturesClaimingHugeSizes",
     [](const fs::path& medium) {
         WriteFile(medium / "autorun.inf", MenuSettings());
         WriteFile(medium / "menu/button.bmp", BitmapFile(100000, 100000, 4096));
         WriteFile(medium / "menu/glow.jpg", JpegClaiming(65535, 65535));
         WriteFile(medium / "menu/backdrop.jpg", JpegClaiming(65535, 65535));
     },
     ""},
    {"PicturesThatAreFifos",
     [](const fs::path& medium) {
         WriteFile(medium / "autorun.inf", MenuSettings());
         for (const char* name : {"menu/button.bmp", "menu/glow.jpg", "menu/backdrop.jpg"})
             Fifo(medium / name);
     },
     ""},
    {"PicturesThatAreDevices",
     [](const fs::path& medium) {
         WriteFile(medium / "autorun.inf", MenuSettings());
         Link("/dev/zero", medium / "menu/button.bmp");
         Link("/dev/urandom", medium / "menu/glow.jpg");
         Link("/dev/zero", medium / "menu/backdrop.jpg");
     },
     ""},
    {"PicturesThatAreDanglingLinks",
     [](const fs::path& medium) {
         WriteFile(medium / "autorun.inf", MenuSettings());
         for (const char* name : {"menu/button.bmp", "menu/glow.jpg", "menu/backdrop.jpg"})
             Link("gone/picture", medium / name);
     },
     ""},
    {"LinkLoopInThePath",
     [](const fs::path& medium) {
         // The case-insensitive look-up walks folders too: it must not walk in circles.
         WriteFile(medium / "autorun.inf", MenuSettings("a\\pic.bmp", "A\\B\\button.bmp", "b\\a\\b\\glow.bmp"));
         Link("b", medium / "a");
         Link("a", medium / "b");
     },
     ""},
};

class HostileMediaTest : public testing::TestWithParam<HostileMedium> {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ok()) << "Xvfb did not start"; }

    XvfbSession session_;
    TemporaryFolder medium_;
};

int Count(const XvfbSession& session, const WindowInfo& window, std::uint32_t rgb, const int (&box)[4])
{
    return session.Capture(window).Count(rgb, window.x + box[0], window.y + box[1], box[2], box[3]);
}

TEST_P(HostileMediaTest, MenuComesUpKeepsWorkingClosesAndChangesNothing)
{
    const HostileMedium& setup = GetParam();
    setup.prepare(medium_.Path());
    const MediumSnapshot before(medium_.Path());

    auto program = session_.Launch({DISCMENU_BINARY}, medium_.Path());
    ASSERT_TRUE(program->Started());
    const std::optional<WindowInfo> window = session_.WaitForWindow(IsMenuWindow, kPatience);
    ASSERT_TRUE(window) << "no menu window; " << (program->Running() ? "still running" : "ended") << "\n"
                        << program->StandardError();
    if (!setup.title.empty()) {
        EXPECT_EQ(window->title, setup.title);
    }
    if (!setup.backdropShows) {
        EXPECT_TRUE(WaitUntil([&] { return session_.Capture(*window).At(window->x + 2, window->y + 2) == kButtonFace; },
                              kPatience))
            << "the backdrop area is not the bare panel";
    }
    if (setup.hasItems) {
        EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kCaption, kCaptionBox) >= 20; }, kPatience))
            << "no caption painted";
        // The glow picture is swapped in under the pointer.
        ASSERT_TRUE(session_.HoverAt(*window, 120, 250));
        EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kHighlight, kCaptionBox) >= 20; }, kPatience))
            << "no highlight under the pointer";
    }
    EXPECT_TRUE(program->Running()) << program->StandardError();

    session_.RequestClose(window->id);
    EXPECT_EQ(program->WaitForExit(kPatience), 0) << program->StandardError();
    EXPECT_EQ(MediumSnapshot(medium_.Path()).ChangesSince(before), "");
}

INSTANTIATE_TEST_SUITE_P(Media, HostileMediaTest, testing::ValuesIn(kMedia),
                         [](const testing::TestParamInfo<HostileMedium>& info) { return std::string(info.param.name); });

// The sample disc copied onto a fresh medium that the tests may delete or lock.
class SampleMediumTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        fs::copy(kSampleDisc, medium_.Path(), fs::copy_options::recursive);
    }

    // Waits for the menu window and for the sample disc's captions on it.
    std::optional<WindowInfo> WaitForMenu(ChildProcess& program)
    {
        std::optional<WindowInfo> window = session_.WaitForWindow(IsMenuWindow, kPatience);
        EXPECT_TRUE(window) << program.StandardError();
        if (window) {
            EXPECT_TRUE(
                WaitUntil([&] { return Count(session_, *window, kCaption, kCaptionBox) >= 20; }, kPatience));
        }
        return window;
    }

    XvfbSession session_;
    TemporaryFolder medium_;
};

// How the test runs the menu where it can write nothing on the medium: as an ordinary user
// on files that belong to root, as the user it is on files it made read-only, or on a
// read-only bind mount of its own: the words that go before the program's name, none
// when the machine allows none of these.
std::optional<std::vector<std::string>> ReadOnlyLauncher(const fs::path& medium, const XvfbSession& session)
{
    const auto works = [&](std::vector<std::string> argv) {
        argv.push_back("true");
        return session.Launch(argv, medium)->WaitForExit(kPatience) == 0;
    };
    if (geteuid() != 0) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(medium))
            fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        fs::permissions(medium, fs::perms::owner_write, fs::perm_options::remove);
        return std::vector<std::string>{};
    }
    // The user "nobody" must be able to enter the medium and read it, not write to it.
    fs::permissions(medium, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> nobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    if (works(nobody))
        return nobody;
    const std::vector<std::string> readOnlyMount = {
        "unshare", "-m", "sh", "-c", "mount --bind \"$PWD\" \"$PWD\" && mount -o remount,bind,ro \"$PWD\" && cd \"$PWD\" && exec \"$@\"",
        "sh"};
    if (works(readOnlyMount))
        return readOnlyMount;
    return std::nullopt;
}

TEST_F(SampleMediumTest, ReadOnlyMediumWorksAndStaysAsItWas)
{
    std::optional<std::vector<std::string>> launcher = ReadOnlyLauncher(medium_.Path(), session_);
    if (!launcher)
        GTEST_SKIP() << "running as root, and neither setpriv nor a read-only bind mount works here";
    std::vector<std::string> argv = *launcher;
    const MediumSnapshot before(medium_.Path());
    argv.push_back(DISCMENU_BINARY);
    auto program = session_.Launch(argv, medium_.Path());
    ASSERT_TRUE(program->Started());
    const std::optional<WindowInfo> window = WaitForMenu(*program);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title, "discmenu Sample Disc");

    // Pointing and paging: slot 2's "Website" is on page 0 only.
    ASSERT_TRUE(session_.HoverAt(*window, 120, 250));
    EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kHighlight, kCaptionBox) >= 20; }, kPatience));
    ASSERT_TRUE(session_.ClickAt(*window, 500, 300));
    EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kCaption, {172, 317, 97, 19}) == 0; }, kPatience));
    EXPECT_TRUE(program->Running()) << program->StandardError();

    session_.RequestClose(window->id);
    EXPECT_EQ(program->WaitForExit(kPatience), 0) << program->StandardError();
    EXPECT_EQ(MediumSnapshot(medium_.Path()).ChangesSince(before), "");
}

TEST_F(SampleMediumTest, MediumRemovedWhileTheMenuRunsKeepsWhatItLoaded)
{
    auto program = session_.Launch({DISCMENU_BINARY}, medium_.Path());
    ASSERT_TRUE(program->Started());
    const std::optional<WindowInfo> window = WaitForMenu(*program);
    ASSERT_TRUE(window);
    const std::uint32_t backdropPixel = session_.Capture(*window).At(window->x + 2, window->y + 2);

    // The disc is gone, folder and all: the menu's current directory no longer exists.
    fs::remove_all(medium_.Path());

    ASSERT_TRUE(session_.HoverAt(*window, 120, 250));
    EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kHighlight, kCaptionBox) >= 20; }, kPatience))
        << "the glow and highlight are gone with the medium";
    ASSERT_TRUE(session_.HoverAt(*window, 20, 20));
    EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kHighlight, kCaptionBox) == 0; }, kPatience));
    EXPECT_EQ(session_.Capture(*window).At(window->x + 2, window->y + 2), backdropPixel);

    // "Install" names a script that went with the medium: the warning, then the menu again.
    ASSERT_TRUE(session_.ClickAt(*window, 120, 250));
    const std::optional<WindowInfo> warning =
        session_.WaitForWindow([](const WindowInfo& shown) { return shown.dialog; }, kPatience);
    ASSERT_TRUE(warning) << program->StandardError();
    EXPECT_EQ(warning->title, "discmenu Sample Disc");
    ASSERT_TRUE(session_.PressKey(*warning, "Return"));
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<WindowInfo> now = session_.Describe(warning->id);
        return !now || !now->mapped;
    }, kPatience));

    // Paging needs nothing from the medium.
    ASSERT_TRUE(session_.ClickAt(*window, 500, 300));
    EXPECT_TRUE(WaitUntil([&] { return Count(session_, *window, kCaption, {172, 317, 97, 19}) == 0; }, kPatience));
    EXPECT_TRUE(program->Running()) << program->StandardError();

    session_.RequestClose(window->id);
    EXPECT_EQ(program->WaitForExit(kPatience), 0) << program->StandardError();
}

}  // namespace
