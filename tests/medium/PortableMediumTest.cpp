// The medium that scripts/build-medium makes, started as a desktop starts it (sh
// autorun.sh) on a real X server: on a desktop without the libraries the desktop build
// needs, from media that give no execute bit, claim one falsely or forbid programs, on
// aarch64 under emulation, and where nothing can start it. Each test runs in a mount
// namespace of its own and takes its mounts away when it ends, even when it fails; that
// needs root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/e2e/MediumSnapshot.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/FileContent.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/support/pictures/PngFile.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path kTestFolder = fs::path(DISCMENU_SOURCE_DIR) / "tests/medium";
const fs::path kLibraries = "/usr/lib/x86_64-linux-gnu";

// The sample disc's buttons (window coordinates): "More" on page 0 and "Home" on page 1 in
// slot 3, "Exit" on page 0 and "Back" on page 1 in slot 4, and a point on the backdrop.
constexpr int kSlot3[] = {505, 297};
constexpr int kSlot4[] = {505, 345};
constexpr int kBackdrop[] = {20, 20};

bool IsMenuWindow(const WindowInfo& window)
{
    return window.className == "discmenu" && !window.dialog && !window.overrideRedirect;
}

void WriteScript(const fs::path& path, const std::string& body)
{
    std::ofstream(path, std::ios::trunc) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms(0755));
}

bool Succeeds(const std::string& command) { return std::system(command.c_str()) == 0; }

// What the command writes on its standard output.
std::string RunShellOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// How many pixels of the window's picture differ from the picture in a PNG file by more
// than a rounding step in some channel; every pixel when the sizes differ.
int PixelsDiffering(const Screenshot& shot, const WindowInfo& window, const fs::path& png)
{
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> expected = ReadPng(png, width, height);
    if (width != window.width || height != window.height)
        return window.width * window.height;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t wanted = expected[static_cast<std::size_t>(y) * width + x];
            const std::uint32_t actual = shot.At(window.x + x, window.y + y);
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(int((wanted >> shift) & 0xFF) - int((actual >> shift) & 0xFF)) > 8) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

// Frames that differ in fewer pixels than this are the same frame: a glyph's edge may be
// smoothed differently by another build of the text libraries.
constexpr int kSameFrame = 600;

class PortableMedium : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "skipped: needs root, for mount namespaces and mounts";
        if (!fs::is_regular_file(fs::path(DISCMENU_MEDIUM) / "discmenu/x86_64"))
            GTEST_SKIP() << "skipped: no medium at " DISCMENU_MEDIUM " (scripts/run-tests makes it as root, with "
                            "scripts/build-medium)";
        ASSERT_EQ(unshare(CLONE_NEWNS), 0) << std::strerror(errno);
        ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        medium_ = work_.Path() / "medium";
        fs::create_directories(medium_);
        fs::create_directories(work_.Path() / "bin");
        fs::create_directories(work_.Path() / "tmp");
        RenderPages();
    }

    // The medium: the one scripts/build-medium made, copied to `medium_` or another folder.
    void CopyMedium() { CopyMedium(medium_); }
    static void CopyMedium(const fs::path& target)
    {
        fs::copy(DISCMENU_MEDIUM, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Mounts for this case of the test; UnmountAll takes them away again, newest first.
    void Mount(const fs::path& source, const fs::path& target, const char* type, unsigned long flags,
               const std::string& options = {})
    {
        ASSERT_EQ(mount(source.c_str(), target.c_str(), type, flags, options.empty() ? nullptr : options.c_str()), 0)
            << target << ": " << std::strerror(errno);
        if (!(flags & MS_REMOUNT))
            mounts_.push_back(target);
    }
    // The ways a desktop may see a medium: the names and modes of each file system. Each is
    // an image mounted on `medium_` through FUSE, as the kernel here cannot loop-mount one.
    enum class Namespace { RockRidge, Joliet, PlainIso, FatLongNames, FatShortNames };

    static bool IsFat(Namespace names) { return names == Namespace::FatLongNames || names == Namespace::FatShortNames; }
    // Where MountImage makes the image of a file system.
    fs::path ImageOf(Namespace names) const { return work_.Path() / (IsFat(names) ? "stick.img" : "disc.iso"); }

    static bool HasImageTools(Namespace names)
    {
        return access("/dev/fuse", R_OK | W_OK) == 0 &&
               Succeeds(IsFat(names) ? "{ command -v fusefat && command -v mcopy && command -v mkfs.fat; } >/dev/null"
                            : "{ command -v fuseiso && command -v xorriso; } >/dev/null");
    }

    // Makes the medium in `folder` into an image of that file system and mounts it on
    // `medium_`: an ISO 9660 image, with Rock Ridge (which keeps modes and names), with Joliet
    // names only, or with the level 1 names alone (upper case 8.3 names, which fuseiso shows in
    // lower case), mounted with fuseiso, which answers every access check with yes; or a FAT
    // image, mounted with fusefat, which shows the 8.3 name of each file that has no long one
    // in upper case. `byTool`: the image is the one discmenu-check --make-image makes (a disc
    // with Rock Ridge and Joliet, a stick with long names). The image stays at ImageOf(names).
    void MountImage(const fs::path& folder, Namespace names, bool byTool = false)
    {
        const bool fat = IsFat(names);
        const fs::path image = ImageOf(names);
        if (byTool) {
            ASSERT_TRUE(Succeeds("rm -f " + Quote(image) + " && " + Quote(DISCMENU_CHECK) + " --make-image " +
                                 Quote(image) + " " + Quote(folder) + " >/dev/null 2>&1"));
            ASSERT_TRUE(Succeeds((fat ? "fusefat -o ro " : "fuseiso ") + Quote(image) + " " + Quote(medium_) +
                                 " >/dev/null 2>&1"));
        } else if (fat) {
            ASSERT_TRUE(Succeeds("rm -f " + Quote(image) + " && mkfs.fat -C -n MEDIUM " + Quote(image) +
                                 " $(( $(du -sk " + Quote(folder) + " | cut -f1) * 2 + 1024 )) >/dev/null"));
            if (names == Namespace::FatLongNames)
                ASSERT_TRUE(Succeeds("cd " + Quote(folder) + " && mcopy -s -i " + Quote(image) + " * ::/"));
            else
                WriteShortNames(folder, image, "");
            ASSERT_TRUE(Succeeds("fusefat -o ro " + Quote(image) + " " + Quote(medium_) + " >/dev/null 2>&1"));
        } else {
            const char* options = names == Namespace::RockRidge ? "-R" : names == Namespace::Joliet ? "-J --norock"
                                                                                                      : "--norock";
            ASSERT_TRUE(Succeeds("rm -f " + Quote(image) + " && xorriso -as mkisofs -quiet " + options + " -o " +
                                 Quote(image) + " " + Quote(folder) + " >/dev/null 2>&1"));
            ASSERT_TRUE(Succeeds("fuseiso " + Quote(image) + " " + Quote(medium_) + " >/dev/null 2>&1"));
        }
        mounts_.push_back(medium_);
    }

    // Copies the folder into the FAT image as a system without long names does: each file
    // under its 8.3 name alone, which is in upper case, and cut (NAME~1.EXT) where it is
    // longer.
    static void WriteShortNames(const fs::path& folder, const fs::path& image, const std::string& inImage)
    {
        int tail = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string stem = entry.path().stem().string();
            std::string extension = entry.path().extension().string().substr(0, 4);
            for (std::string* part : {&stem, &extension}) {
                for (char& character : *part)
                    character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
            }
            if (stem.size() > 8)
                stem = stem.substr(0, 6) + "~" + std::to_string(++tail);
            const std::string target = inImage + "/" + stem + extension;
            if (entry.is_directory()) {
                ASSERT_TRUE(Succeeds("MTOOLS_NO_VFAT=1 mmd -i " + Quote(image) + " " + Quote("::" + target)));
                WriteShortNames(entry.path(), image, target);
            } else {
                ASSERT_TRUE(Succeeds("MTOOLS_NO_VFAT=1 mcopy -i " + Quote(image) + " " + Quote(entry.path()) + " " +
                                     Quote("::" + target)));
            }
        }
    }
    void UnmountAll()
    {
        // A mount still in use is a failure, but is detached all the same: a FUSE disc left
        // mounted would keep its daemon, and with it this mount namespace, alive.
        for (auto mounted = mounts_.rbegin(); mounted != mounts_.rend(); ++mounted) {
            if (umount(mounted->c_str()) != 0) {
                ADD_FAILURE() << *mounted << ": " << std::strerror(errno);
                umount2(mounted->c_str(), MNT_DETACH);
            }
        }
        mounts_.clear();
    }
    // The mounts a test made on a fixture folder must be gone before the folder is removed,
    // and a menu a failed case left running must not keep them busy.
    void TearDown() override
    {
        starter_.reset();
        UnmountAll();
    }

    // Replaces the desktop's library folder by an overlay of it in which the named libraries
    // are gone, and the ones with a stand-in answer with it.
    void HideLibraries(const std::vector<std::string>& removed, const std::vector<std::string>& replaced = {})
    {
        for (const std::string& name : replaced)
            ASSERT_TRUE(Succeeds(Quote(kTestFolder / "make-stand-in.sh") + " " + Quote(kLibraries / name) + " " +
                            Quote(work_.Path() / name)));
        const fs::path layers = work_.Path() / "layers";
        fs::create_directories(layers);
        Mount("layers", layers, "tmpfs", 0);
        fs::create_directories(layers / "upper");
        fs::create_directories(layers / "work");
        Mount("overlay", kLibraries, "overlay", 0,
              "lowerdir=" + kLibraries.string() + ",upperdir=" + (layers / "upper").string() +
                  ",workdir=" + (layers / "work").string());
        for (const std::string& name : removed) {
            // The name and the file it leads to: nothing of the library is left.
            const fs::path target = fs::canonical(kLibraries / name);
            fs::remove(kLibraries / name);
            fs::remove(target);
        }
        for (const std::string& name : replaced) {
            fs::remove(kLibraries / name);
            ASSERT_TRUE(Succeeds("cp " + Quote(work_.Path() / name) + " " + Quote(kLibraries / name)));
        }
    }

    // Puts a file with these bytes over the library file in this mount namespace only.
    void ReplaceLibrary(const fs::path& library, const std::string& bytes)
    {
        const fs::path replacement = work_.Path() / ("replaced-" + library.filename().string());
        std::ofstream(replacement, std::ios::binary | std::ios::trunc) << bytes;
        Mount(replacement, library, nullptr, MS_BIND);
    }

    // Starts the starter as a desktop does: through /bin/sh, from another folder, by the
    // name the medium shows.
    void StartStarter(EnvironmentChanges environment = {}, const std::string& starter = "autorun.sh")
    {
        ChildOptions options;
        options.argv = {"/bin/sh", (medium_ / starter).string()};
        options.workingDirectory = "/";
        options.environment = session_.ClientEnvironment();
        options.environment.emplace_back("PATH", (work_.Path() / "bin").string() + ":/usr/bin:/bin");
        options.environment.emplace_back("TMPDIR", (work_.Path() / "tmp").string());
        options.environment.emplace_back("XDG_RUNTIME_DIR", std::nullopt);
        // The menu comes up with no item under the pointer.
        ASSERT_TRUE(session_.MovePointer(0, 0));
        for (auto& change : environment)
            options.environment.push_back(std::move(change));
        starter_ = std::make_unique<ChildProcess>(options);
        ASSERT_TRUE(starter_->Started());
    }

    // Waits for the menu, checks its first frame, pages with "More" and back, and leaves
    // with "Exit": the starter must end with the menu's exit code 0.
    void WorkTheMenu()
    {
        const auto window = session_.WaitForWindow(IsMenuWindow, *starter_);
        ASSERT_TRUE(window) << starter_->StandardError();
        RenderPages();
        EXPECT_TRUE(ShowsPage(*window, 0));
        ASSERT_TRUE(session_.ClickAt(*window, kSlot3[0], kSlot3[1]));
        ASSERT_TRUE(session_.HoverAt(*window, kBackdrop[0], kBackdrop[1]));
        EXPECT_TRUE(ShowsPage(*window, 1));
        ASSERT_TRUE(session_.ClickAt(*window, kSlot4[0], kSlot4[1]));
        ASSERT_TRUE(session_.HoverAt(*window, kBackdrop[0], kBackdrop[1]));
        EXPECT_TRUE(ShowsPage(*window, 0));
        // A second click right after the first would be a double click.
        std::this_thread::sleep_for(600ms);
        ASSERT_TRUE(session_.ClickAt(*window, kSlot4[0], kSlot4[1]));
        EXPECT_EQ(starter_->WaitForExit(kPatience), 0) << starter_->StandardError();
    }

    // The pages as discmenu-check draws them without a display, once per test.
    void RenderPages()
    {
        if (fs::exists(work_.Path() / "pages/page-0.png"))
            return;
        ASSERT_TRUE(Succeeds(Quote(DISCMENU_CHECK) + " --render-all " + Quote(work_.Path() / "pages") + " " +
                             Quote(DISCMENU_MEDIUM) + " >/dev/null 2>&1"));
    }

    bool ShowsPage(const WindowInfo& window, int page) const
    {
        const fs::path picture = work_.Path() / "pages" / ("page-" + std::to_string(page) + ".png");
        int differing = 0;
        const bool shown = WaitUntil([&] {
            differing = PixelsDiffering(session_.Capture(window), window, picture);
            return differing < kSameFrame;
        });
        if (!shown)
            ADD_FAILURE() << "page " << page << " is not shown: " << differing << " pixels differ";
        return shown;
    }

    // What the loader and the shell say when a way of starting fails; none of it may reach
    // the user.
    static void ExpectNoLoaderNoise(const std::string& errors)
    {
        for (const char* noise : {"error while loading", "failed to map", "Permission denied", "not found",
                                  "cannot execute", "stand-in"})
            EXPECT_EQ(errors.find(noise), std::string::npos) << errors;
    }

    XvfbSession session_;
    TemporaryFolder work_{"portable-medium"};
    fs::path medium_;
    std::unique_ptr<ChildProcess> starter_;
    std::vector<fs::path> mounts_;
};

// A desktop whose libjpeg is libjpeg.so.8 and whose C++ runtime is another: libjpeg.so.62
// answers with a stand-in that aborts when called (gdk-pixbuf needs the name itself), and
// libstdc++.so.6 is gone.
TEST_F(PortableMedium, StartsOnADesktopWithoutLibjpeg62AndLibstdcxx)
{
    CopyMedium();
    HideLibraries({"libstdc++.so.6"}, {"libjpeg.so.62"});
    // The hiding holds: a program of the build tree that takes the desktop's C++ runtime
    // (the tool always does) cannot start here.
    EXPECT_TRUE(Succeeds("LD_TRACE_LOADED_OBJECTS=1 " + Quote(DISCMENU_CHECK) + " | grep -q 'libstdc++.so.6 => not found'"));
    StartStarter();
    WorkTheMenu();
    ExpectNoLoaderNoise(starter_->StandardError());
}

// Media that let no program run from them in some way; the starter finds a way each time
// and leaves the medium as it found it.
TEST_F(PortableMedium, StartsFromMediaThatForbidOrMisreportExecution)
{
    enum class Kind { NoExecuteBits, FalseExecuteBit, NoexecMount, FuseDisc };
    for (const Kind kind : {Kind::NoExecuteBits, Kind::FalseExecuteBit, Kind::NoexecMount, Kind::FuseDisc}) {
        SCOPED_TRACE(static_cast<int>(kind));
        if (kind == Kind::NoexecMount)
            Mount("medium", medium_, "tmpfs", MS_NOEXEC);
        // A disc whose program is mode 0444, mounted with fuseiso: -x says yes and exec says
        // "Permission denied", as on the desktops that mount discs through FUSE.
        if (kind == Kind::FuseDisc) {
            if (!HasImageTools(Namespace::RockRidge))
                GTEST_SKIP() << "skipped the FUSE disc: needs /dev/fuse, fuseiso and xorriso (scripts/run-tests "
                                "installs them as root)";
            const fs::path disc = work_.Path() / "disc";
            CopyMedium(disc);
            fs::permissions(disc / "discmenu/x86_64", fs::perms(0444));
            MountImage(disc, Namespace::RockRidge);
            ASSERT_TRUE(Succeeds("test -x " + Quote(medium_ / "discmenu/x86_64")));
            ASSERT_TRUE(
                Succeeds(Quote(medium_ / "discmenu/x86_64") + " </dev/null 2>/dev/null; test $? -eq 126"));
        } else {
            CopyMedium();
        }
        if (kind == Kind::NoExecuteBits) {
            ASSERT_TRUE(Succeeds("chmod -R a-x " + Quote(medium_ / "discmenu") + " " + Quote(medium_ / "autorun.sh")));
        }
        // Mode 0755, but the kernel refuses to run a program that is open for writing: exec
        // fails although -x says yes, as on the FUSE disc.
        int writer = -1;
        if (kind == Kind::FalseExecuteBit) {
            writer = open((medium_ / "discmenu/x86_64").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            ASSERT_GE(writer, 0) << std::strerror(errno);
        }
        const MediumSnapshot before(medium_);
        StartStarter();
        WorkTheMenu();
        if (writer >= 0)
            close(writer);
        ExpectNoLoaderNoise(starter_->StandardError());
        EXPECT_EQ(MediumSnapshot(medium_).ChangesSince(before), "");
        EXPECT_TRUE(fs::is_empty(work_.Path() / "tmp")) << "the private copy is left behind";
        UnmountAll();
        fs::remove_all(medium_);
        fs::create_directories(medium_);
    }
}

// Whether the folder lists an entry of exactly this name (a FUSE mount may find a name in
// any letter case, but lists it in one).
bool Lists(const fs::path& folder, const std::string& name)
{
    const fs::path path = folder / name;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
        if (entry.path().filename() == path.filename())
            return true;
    }
    return false;
}

// Every file system a desktop may see the medium through, with the names each shows: the
// menu starts from each, its starter and programs found under their 8.3 names in upper case
// too, and the lint of the mounted medium finds nothing that keeps the menu from starting.
TEST_F(PortableMedium, StartsFromEveryFileSystemADiscOrAStickIsSeenThrough)
{
    struct Case {
        const char* name;
        Namespace names;
        std::vector<std::string> shown;  // what the mount lists, the starter first
        bool byTool = false;             // the image of discmenu-check --make-image
    };
    const std::vector<Case> cases = {
        {"Rock Ridge", Namespace::RockRidge, {"autorun.sh", "discmenu/x86_64", "tools/show-message.sh"}},
        {"Joliet", Namespace::Joliet, {"autorun.sh", "discmenu/x86_64", "tools/show-message.sh"}},
        {"plain ISO 9660", Namespace::PlainIso, {"autorun.sh", "discmenu/x86_64", "tools/show_mes.sh"}},
        // mtools gives a name that is a valid 8.3 name in lower case no long name, only a
        // mark that fusefat does not read; the longer ones keep theirs.
        {"FAT with long names", Namespace::FatLongNames, {"AUTORUN.SH", "DISCMENU/X86_64", "TOOLS/show-message.sh"}},
        {"FAT without long names", Namespace::FatShortNames, {"AUTORUN.SH", "DISCMENU/X86_64", "TOOLS/SHOW-M~1.SH"}},
        {"the disc of --make-image", Namespace::RockRidge, {"autorun.sh", "discmenu/x86_64", "tools/show-message.sh"},
         true},
        {"the stick of --make-image", Namespace::FatLongNames,
         {"AUTORUN.SH", "DISCMENU/X86_64", "TOOLS/show-message.sh"}, true},
    };
    for (const Case& medium : cases) {
        SCOPED_TRACE(medium.name);
        if (!HasImageTools(medium.names))
            GTEST_SKIP() << "skipped: needs /dev/fuse, fuseiso, xorriso, fusefat, mtools and dosfstools "
                            "(scripts/run-tests installs them as root)";
        const fs::path folder = work_.Path() / "folder";
        fs::remove_all(folder);
        CopyMedium(folder);
        MountImage(folder, medium.names, medium.byTool);
        for (const std::string& name : medium.shown)
            EXPECT_TRUE(Lists(medium_, name)) << name;
        StartStarter({}, medium.shown[0]);
        WorkTheMenu();
        ExpectNoLoaderNoise(starter_->StandardError());
        const std::string lint = RunShellOutput(Quote(DISCMENU_CHECK) + " " + Quote(medium_) + " 2>&1");
        for (const char* about : {"autorun.sh:", "discmenu/", "DISCMENU/", "error:"})
            EXPECT_EQ(lint.find(about), std::string::npos) << lint;
        // fusefat does not read the mark of a lower-case 8.3 name, and GNOME's autorun
        // prompt looks for autorun.sh as listed: the lint says so.
        EXPECT_EQ(lint.find("AUTORUN.SH: warning: the medium shows its starter in upper case") != std::string::npos,
                  medium.shown[0] == "AUTORUN.SH")
            << lint;
        // The tool's own images, checked as each namespace a desktop may see shows them.
        if (medium.byTool) {
            const std::string imageLint =
                RunShellOutput(Quote(DISCMENU_CHECK) + " " + Quote(ImageOf(medium.names)) + " 2>&1");
            const char* spaces = IsFat(medium.names) ? ": FAT long names and FAT short names\n"
                                                     : ": Rock Ridge, Joliet and plain ISO 9660\n";
            EXPECT_NE(imageLint.find(spaces), std::string::npos) << imageLint;
            EXPECT_EQ(imageLint.find("error:"), std::string::npos) << imageLint;
        }
        starter_.reset();
        UnmountAll();
    }
}

// Tried as a new user would: the programs under the names earlier versions gave them,
// discmenu/discmenu-x86_64 and discmenu/discmenu-aarch64, on a plain ISO 9660 disc, which
// cuts them to discmen0 and discmen1. The person at the computer is told that the medium's
// file system cut the names, and the lint of the disc reports it as an error that says how
// to make the medium again.
TEST_F(PortableMedium, OnADiscThatCutTheProgramsNamesTheStarterAndTheLintNameTheCause)
{
    if (!HasImageTools(Namespace::PlainIso))
        GTEST_SKIP() << "skipped: needs /dev/fuse, fuseiso and xorriso (scripts/run-tests installs them as root)";
    const fs::path disc = work_.Path() / "disc";
    CopyMedium(disc);
    for (const char* architecture : {"x86_64", "aarch64"})
        fs::rename(disc / "discmenu" / architecture, disc / "discmenu" / (std::string("discmenu-") + architecture));
    MountImage(disc, Namespace::PlainIso);
    ASSERT_TRUE(Lists(medium_, "discmenu/discmen0") && Lists(medium_, "discmenu/discmen1"));

    const fs::path shown = work_.Path() / "shown";
    WriteScript(work_.Path() / "bin/notify-send", "printf '%s\\n' \"$@\" >" + Quote(shown));
    StartStarter();
    EXPECT_EQ(starter_->WaitForExit(kPatience), 1) << starter_->StandardError();
    const std::string message = ReadFile(shown);
    EXPECT_NE(message.find("the medium's file system cut the names of its menu programs short (it shows them as "
                           "discmen0 discmen1)"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("none"), std::string::npos) << message;

    const std::string lint = RunShellOutput(Quote(DISCMENU_CHECK) + " " + Quote(medium_) + " 2>&1");
    EXPECT_NE(lint.find("discmenu/: error: the medium's file system cut the names of the menu programs to 8.3 names "
                        "(it shows discmen0, discmen1)"),
              std::string::npos)
        << lint;
    EXPECT_NE(lint.find("run discmenu-check --make-medium on the folder the medium is made from"), std::string::npos)
        << lint;
}

// When nothing can start the menu, the user is told on the desktop, not only on standard
// error: by the first of the desktop's ways that works, naming the cause. The stand-ins
// record what they show.
TEST_F(PortableMedium, TellsTheUserWhatKeepsTheMenuFromStarting)
{
    const fs::path shown = work_.Path() / "shown";
    const std::string record = "printf '%s\\n' \"$0\" \"$@\" >" + Quote(shown);
    const fs::path gdk = fs::canonical(kLibraries / "libgdk-3.so.0");
    const std::string gdkBytes = ReadFile(gdk);
    struct Case {
        const char* name;
        std::vector<std::string> tools;  // the desktop's; "!" before a name: one that fails
        std::function<void()> breakDesktop;
        std::string expected;            // in the message shown
    };
    const std::vector<Case> cases = {
        {"no program for this computer", {"notify-send"}, [&] { fs::remove(medium_ / "discmenu/x86_64"); },
         "of the kind x86_64; the medium carries its menu only for these: aarch64."},
        {"no GTK 3", {"!notify-send", "gdbus"}, [&] { HideLibraries({"libgdk-3.so.0"}); },
         "lacks what the menu needs: libgdk-3.so.0."},
        // A library that is there, but that the loader cannot use: it names it by its path
        // and stops, or says only "not found" in its listing of a library of another class.
        {"GTK 3 cut short", {"notify-send"}, [&] { ReplaceLibrary(gdk, ""); },
         "x86_64-linux-gnu/libgdk-3.so.0 is cut short or damaged (the loader says: file too short)"},
        {"GTK 3 that is no library", {"notify-send"}, [&] { ReplaceLibrary(gdk, std::string(4096, 'x')); },
         "x86_64-linux-gnu/libgdk-3.so.0 is damaged, or no library at all (the loader says: invalid ELF header)"},
        {"GTK 3 of another class", {"notify-send"},
         [&] { ReplaceLibrary(gdk, gdkBytes.substr(0, 4) + '\x01' + gdkBytes.substr(5)); },
         "libgdk-3.so.0 is a library for another kind of processor (the loader says: wrong ELF class: ELFCLASS32)"},
        {"no program may run", {"!notify-send", "!gdbus", "!zenity", "kdialog"},
         [&] {
             // /tmp, and TMPDIR in it, let no program run; the desktop's tools still do.
             const fs::path bin = work_.Path() / "bin";
             Mount("/tmp", "/tmp", nullptr, MS_BIND);
             Mount("", "/tmp", nullptr, MS_REMOUNT | MS_BIND | MS_NOEXEC);
             Mount(bin, bin, nullptr, MS_BIND);
             Mount("", bin, nullptr, MS_REMOUNT | MS_BIND);
             Mount("medium", medium_, "tmpfs", MS_NOEXEC);
             CopyMedium();
         },
         "lets no program run"},
    };
    for (const Case& problem : cases) {
        SCOPED_TRACE(problem.name);
        CopyMedium();
        for (const std::string& tool : problem.tools) {
            if (tool[0] == '!')
                WriteScript(work_.Path() / "bin" / tool.substr(1), "exit 1");
            else
                WriteScript(work_.Path() / "bin" / tool, record);
        }
        problem.breakDesktop();
        StartStarter();
        EXPECT_EQ(starter_->WaitForExit(kPatience), 1) << starter_->StandardError();
        const std::string message = ReadFile(shown);
        EXPECT_NE(message.find(problem.expected), std::string::npos) << message;
        EXPECT_NE(message.find("The menu of this medium cannot start"), std::string::npos) << message;
        EXPECT_FALSE(session_.WaitForWindow(IsMenuWindow, 100ms));
        ExpectNoLoaderNoise(message);
        // Each case starts from a desktop as it was.
        UnmountAll();
        fs::remove_all(work_.Path() / "bin");
        fs::create_directories(work_.Path() / "bin");
        fs::remove(shown);
        fs::remove_all(medium_);
        fs::create_directories(medium_);
    }
}

// The aarch64 program, run under user-mode emulation in the build chroot, draws the frame
// the x86_64 one draws, and pages on a click. The chroot is the whole system it sees: with
// `qemu-aarch64-static -L` alone, every file the chroot lacks is taken from this machine,
// so that the arm64 libraries a machine has installed (here a damaged GTK 3 where the
// chroot keeps none, in /lib/aarch64-linux-gnu) would be mixed with the chroot's glibc.
TEST_F(PortableMedium, TheAarch64ProgramShowsTheSameMenu)
{
    const char* chrootSetting = std::getenv("DISCMENU_CHROOT");
    const fs::path chroot = chrootSetting && *chrootSetting ? chrootSetting : DISCMENU_DEFAULT_CHROOT;
    const std::string emulator = "/usr/bin/qemu-aarch64-static";
    if (!fs::exists(chroot / "lib/ld-linux-aarch64.so.1") || !fs::exists(emulator))
        GTEST_SKIP() << "skipped: needs qemu-user-static and the build chroot of scripts/build-medium at " << chroot;
    CopyMedium();
    const fs::path hostLibraries = "/usr/lib";
    const fs::path layers = work_.Path() / "layers";
    fs::create_directories(layers);
    Mount("layers", layers, "tmpfs", 0);
    fs::create_directories(layers / "upper/aarch64-linux-gnu");
    fs::create_directories(layers / "work");
    std::ofstream(layers / "upper/aarch64-linux-gnu/libgdk-3.so.0") << "not a library\n";
    Mount("overlay", hostLibraries, "overlay", 0,
          "lowerdir=" + hostLibraries.string() + ",upperdir=" + (layers / "upper").string() +
              ",workdir=" + (layers / "work").string());

    // In the chroot: the medium and the emulator in a folder of this test's own, the X
    // server's sockets, and the same fonts for both programs (this machine's).
    const fs::path lent = chroot / "mnt";
    Mount("lent", lent, "tmpfs", 0);
    fs::create_directories(lent / "medium");
    Mount(medium_, lent / "medium", nullptr, MS_BIND);
    fs::copy_file(emulator, lent / "qemu-aarch64-static");
    Mount("proc", chroot / "proc", "proc", 0);
    Mount("sockets", chroot / "tmp", "tmpfs", 0);
    fs::create_directories(chroot / "tmp/.X11-unix");
    Mount("/tmp/.X11-unix", chroot / "tmp/.X11-unix", nullptr, MS_BIND);
    for (const char* folder : {"etc/fonts", "usr/share/fonts"}) {
        fs::create_directories(chroot / folder);
        Mount(fs::path("/") / folder, chroot / folder, nullptr, MS_BIND);
    }
    RenderPages();

    auto native = session_.Launch({(medium_ / "discmenu/x86_64").string()}, medium_);
    auto window = session_.WaitForWindow(IsMenuWindow, *native);
    ASSERT_TRUE(window) << native->StandardError();
    ASSERT_TRUE(ShowsPage(*window, 0));
    const Screenshot nativeFrame = session_.Capture(*window);
    native->Terminate(5s);
    ASSERT_TRUE(WaitUntil([&] { return !session_.WaitForWindow(IsMenuWindow, 100ms); }));

    // Without -L the emulator opens the program's loader and libraries as the program
    // names them, in the chroot it runs in.
    auto emulated = session_.Launch({"/usr/sbin/chroot", chroot.string(), "/usr/bin/env", "-C", "/mnt/medium",
                                     "/mnt/qemu-aarch64-static", "discmenu/aarch64"});
    // Emulation is slow to bring up a toolkit; the wait still ends well before the test's
    // own deadline, or at once when the program ends, with what it said.
    window = session_.WaitForWindow(IsMenuWindow, *emulated, 2 * kPatience);
    ASSERT_TRUE(window) << "the emulated program " << (emulated->Running() ? "shows no menu" : "ended") << ": "
                        << emulated->StandardError();
    ASSERT_TRUE(ShowsPage(*window, 0));
    const Screenshot emulatedFrame = session_.Capture(*window);
    int differing = 0;
    for (int y = 0; y < window->height; ++y) {
        for (int x = 0; x < window->width; ++x)
            differing += nativeFrame.At(window->x + x, window->y + y) != emulatedFrame.At(window->x + x, window->y + y);
    }
    EXPECT_LT(differing, kSameFrame);
    ASSERT_TRUE(session_.ClickAt(*window, kSlot3[0], kSlot3[1]));
    ASSERT_TRUE(session_.HoverAt(*window, kBackdrop[0], kBackdrop[1]));
    EXPECT_TRUE(ShowsPage(*window, 1));
    emulated->Terminate(5s);
}

}  // namespace
