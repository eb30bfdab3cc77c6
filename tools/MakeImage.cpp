/*
 * Makes an ISO or FAT image of a medium's folder with the tools xorriso, or mkfs.fat and mcopy.
 * MakeImage checks the name, folder, tools, medium and target first, then has MakeIso or MakeFat
 * fill a TemporaryImage, and renames that to the target once it is complete. For a disc, ReadOrder
 * decides which files lie first; for a stick, CountFolder reckons the size before the image is
 * formatted. Helpers that fail print the reason themselves through Fail, so their callers just
 * pass the failure on.
 */
#include "tools/MakeImage.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/system/Files.h"
#include "presentation/MediumSnapshot.h"
#include "tools/ExternalTools.h"
#include "tools/ImageLabels.h"
#include "tools/ImageMarks.h"
#include "tools/MediumPrograms.h"
#include "tools/StarterScript.h"

namespace {

namespace fs = std::filesystem;

// The unit the size of a FAT image is reckoned in. FatGeometry chooses clusters of this size or
// smaller, so the space reckoned for a file's last cluster is enough.
constexpr std::uint64_t kClusterBytes = 4096;
// FAT keeps a file's size in 32 bits, so the largest file is one byte short of 4 GiB.
constexpr std::uint64_t kLargestFatFile = 0xFFFFFFFFu;

// Returns false so that a caller can report and give up in one expression, as in return Fail(...)
// or status == 0 || Fail(...).
bool Fail(const std::string& message)
{
    std::fprintf(stderr, "discmenu-check: %s\n", message.c_str());
    return false;
}

// symlink_status does not follow links, so a symbolic link does not count, even one to a regular
// file. A path that cannot be looked up gives false.
bool IsRegular(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

// The image is written under a hidden name beside its place and takes its name only when
// it is complete; until then this removes it on every way out.
class TemporaryImage {
public:
    // The file lies in the folder of the output because rename works only within one file system.
    // If it cannot be made, path_ stays empty, which the caller has to test through Path().
    explicit TemporaryImage(const fs::path& output)
    {
        std::string name = (output.parent_path() / ("." + output.filename().string() + ".XXXXXX")).string();
        const int descriptor = mkstemp(name.data());
        if (descriptor >= 0) {
            // mkstemp makes it private; the image is for everyone the author's umask allows.
            const mode_t mask = umask(0);
            // The umask can be read only by setting it, so the old one is put back at once.
            umask(mask);
            // With a umask of 022 the image gets the mode 0644.
            fchmod(descriptor, 0666 & ~mask);
            // The tools open the image by its name, so the descriptor is not needed any longer.
            close(descriptor);
            path_ = name;
        }
    }
    ~TemporaryImage()
    {
        if (!path_.empty())
            unlink(path_.c_str());
    }
    // A copy would hold the same path, and the first of the two to go would remove the file under
    // the other.
    TemporaryImage(const TemporaryImage&) = delete;
    TemporaryImage& operator=(const TemporaryImage&) = delete;
    const std::string& Path() const { return path_; }
    // Replaces an image already at the output in one step. On failure path_ is kept, so the
    // destructor still removes the file, and errno is left for the caller's message.
    bool RenameTo(const fs::path& output)
    {
        if (rename(path_.c_str(), output.c_str()) != 0)
            return false;
        // An empty path tells the destructor that there is nothing left to remove.
        path_.clear();
        return true;
    }

private:
    std::string path_;
};

// Joins the step's name and the end of what the tool wrote to its error output. Without such
// output the message ends after "failed".
std::string ToolFailure(const char* what, const ToolRun& run)
{
    std::string errors = run.errors;
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
        errors.pop_back();
    // The tools' last lines say what went wrong; the earlier ones what they did.
    if (const std::size_t keep = 600; errors.size() > keep)
        errors = "..." + errors.substr(errors.size() - keep);
    return std::string(what) + " failed" + (errors.empty() ? "" : ":\n" + errors);
}

bool MakeIso(const std::string& target, const fs::path& root, const presentation::MediumSnapshot& medium,
             const std::string& volumeId)
{
    // xorriso carries these out in the order given: the folder has to be mapped before owners and
    // modes can be set on its files. The recursive chmod gives no right to enter folders, so the
    // find after it adds that for directories alone.
    std::vector<std::string> arguments = {
        "-no_rc", "-abort_on", "FAILURE", "-report_about", "SORRY", "-outdev", "stdio:" + target,
        "-volid", volumeId, "-application_id", std::string(kIsoApplicationId), "-joliet", "on",
        "-map", root.string(), "/",
        // Owned by nobody in particular and readable by everyone, as a pressed disc is.
        "-chown_r", "0", "/", "--", "-chgrp_r", "0", "/", "--", "-chmod_r", "a+r,go-w", "/", "--",
        "-find", "/", "-type", "d", "-exec", "chmod", "a+x", "--"};
    // The starter and the programs run from the disc wherever it is mounted with Rock Ridge.
    std::vector<std::string> programs;
    // Names on the disc are absolute paths from its root, hence the slash in front, while the test
    // looks at the file in the source folder.
    for (const char* name : kStarterNames) {
        if (IsRegular(root / name))
            programs.push_back(std::string("/") + name);
    }
    for (const MediumProgram& program : MediumPrograms()) {
        if (IsRegular(root / MediumProgramPath(program)))
            programs.push_back("/" + MediumProgramPath(program));
    }
    // Without any such file the command would stand there with no path to work on, so it is left
    // out. It comes after the recursive chmod and adds the right to run to what that set.
    if (!programs.empty()) {
        arguments.insert(arguments.end(), {"-chmod", "a+rx"});
        arguments.insert(arguments.end(), programs.begin(), programs.end());
        arguments.push_back("--");
    }
    // Higher weights lie earlier on the disc.
    const std::vector<std::string> order = ReadOrder(medium);
    // Three files get the weights 30, 20 and 10, so the first in ReadOrder's list lies first on
    // the disc.
    for (std::size_t index = 0; index < order.size(); ++index)
        arguments.insert(arguments.end(), {"-find", "/" + order[index], "-exec", "sort_weight",
                                           std::to_string((order.size() - index) * 10), "--"});
    // Nothing is written until the commit, so it has to follow all the commands that shape the
    // disc.
    arguments.insert(arguments.end(), {"-commit", "-end"});
    const ToolRun run = RunImageTool(ImageTool::Xorriso, arguments);
    return run.status == 0 || Fail(ToolFailure("xorriso", run));
}

struct FatContent {
    // Clusters of kClusterBytes for files and folders together, the root included.
    std::uint64_t clusters = 0;
    // Kept apart because the root folder of FAT16 has a fixed number of entries, which MakeFat has
    // to raise for a large folder.
    std::uint64_t rootSlots = 0;
};

// The directory slots a name takes: its short entry and one long entry per 13 characters.
std::uint64_t SlotsOf(const std::string& name)
{
    // A name that is not valid UTF-8 is counted in bytes.
    const glong characters = g_utf8_validate(name.c_str(), -1, nullptr) ? g_utf8_strlen(name.c_str(), -1)
                                                                          : static_cast<glong>(name.size());
    // Adding 12 rounds up: a name of 13 characters takes 1 + 1 slots, one of 14 takes 1 + 2.
    return 1 + (static_cast<std::uint64_t>(characters) + 12) / 13;
}

// Adds what a folder needs on FAT; false (said why) for what FAT cannot hold.
bool CountFolder(const fs::path& folder, const fs::path& root, FatContent& content, bool isRoot)
{
    // Maps the folded name to the name as written, so that a clash such as Readme.txt and
    // README.TXT can be reported with both. Each folder has its own map, as equal names in
    // different folders do not clash.
    std::map<std::string, std::string> folded;  // FAT tells no letter case apart
    std::uint64_t slots = 2;                    // "." and ".."
    std::error_code error;
    // Goes down into subfolders by calling itself with the same content, so the clusters add up
    // over the whole tree, and the first thing FAT cannot hold ends the count at all levels.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string shown = fs::relative(entry.path(), root).string();
        if (name.find_first_of("\\:*?\"<>|") != std::string::npos)
            return Fail(shown + " has a character FAT names cannot hold (\\ : * ? \" < > |)");
        gchar* fold = g_utf8_casefold(name.c_str(), -1);
        const auto [existing, added] = folded.emplace(fold ? fold : name, name);
        // The map has its own copy of the folded name by now, so GLib's can be freed before the
        // test below may return.
        g_free(fold);
        if (!added)
            return Fail(fs::relative(folder / existing->second, root).string() + " and " + shown +
                        " are one name on FAT, which tells no letter case apart");
        slots += SlotsOf(name);
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            if (!CountFolder(entry.path(), root, content, false))
                return false;
        } else if (entry.is_regular_file(kindError)) {
            const std::uint64_t size = entry.file_size(kindError);
            if (size > kLargestFatFile)
                return Fail(shown + " is larger than a file on FAT can be (4 GiB)");
            // Rounds up to whole clusters: 4097 bytes take two, an empty file takes none.
            content.clusters += (size + kClusterBytes - 1) / kClusterBytes;
        }
    }
    if (error)
        return Fail("cannot read the folder " + folder.string());
    if (isRoot)
        content.rootSlots = slots;
    // A slot has 32 bytes, so 128 slots fill one cluster and the 129th takes a second. The root is
    // counted here as well, since on FAT32 it lies in clusters like other folders.
    content.clusters += (slots * 32 + kClusterBytes - 1) / kClusterBytes;
    return true;
}

// The content, a twentieth more and a MiB for what an author adds later, the tables of
// FAT32 (the largest) twice, the reserved sectors and a root folder of 512 entries.
std::uint64_t FatImageBytes(const FatContent& content)
{
    const std::uint64_t data = content.clusters * kClusterBytes;
    const std::uint64_t withSlack = data + data / 20 + (std::uint64_t{1} << 20);
    // Two tables with 4 bytes for each cluster; the one added covers the part of a cluster the
    // division drops.
    const std::uint64_t tables = 2 * 4 * (withSlack / kClusterBytes + 1);
    // 64 KiB are for the reserved sectors, and 16 KiB are the 512 root entries of 32 bytes.
    const std::uint64_t total = withSlack + tables + 64 * 1024 + 16 * 1024;
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    // Rounds up to whole MiB, with 4 MiB as the least. A single cluster of content comes to a
    // little over 1 MiB, which rounds to 2 and is raised to 4.
    return std::max<std::uint64_t>(4 * kMiB, (total + kMiB - 1) / kMiB * kMiB);
}

// FAT16 up to 200 MiB, FAT32 above, with clusters of at most 4 KiB (what the size was
// reckoned with) and as many as each kind must have: some readers get FAT12 wrong, and
// mkfs.fat's own choice would make a small image FAT12.
std::vector<std::string> FatGeometry(std::uint64_t bytes)
{
    constexpr std::uint64_t kSector = 512;
    const bool fat32 = bytes > (std::uint64_t{200} << 20);
    std::uint64_t sectorsPerCluster = 1;
    if (fat32) {
        // Starts at 4 KiB and halves the clusters until there are enough of them for FAT32. An
        // image of 201 MiB would have 51456 clusters of 4 KiB, so it gets 102912 of 2 KiB.
        sectorsPerCluster = 8;
        while (sectorsPerCluster > 1 && bytes / (sectorsPerCluster * kSector) < 66000)
            sectorsPerCluster /= 2;
    } else {
        // Starts at one sector and doubles until the count fits FAT16: 100 MiB goes from 204800
        // over 102400 to 51200 clusters of 2 KiB. Even 200 MiB ends at 51200 with 4 KiB, so the
        // limit of 8 sectors is enough.
        while (sectorsPerCluster < 8 && bytes / (sectorsPerCluster * kSector) > 65000)
            sectorsPerCluster *= 2;
    }
    return {"-F", fat32 ? "32" : "16", "-S", std::to_string(kSector), "-s", std::to_string(sectorsPerCluster)};
}

bool MakeFat(const std::string& target, const fs::path& root, const std::string& label)
{
    FatContent content;
    // Counting comes first, so names and files FAT cannot hold are reported before the image is
    // given its size.
    if (!CountFolder(root, root, content, true))
        return false;
    const std::uint64_t bytes = FatImageBytes(content);
    // Gives the empty temporary file its full length, which mkfs.fat takes as the size of the file
    // system.
    if (truncate(target.c_str(), static_cast<off_t>(bytes)) != 0)
        return Fail("cannot make " + target + " as large as the image: " + g_strerror(errno));
    // mkfs.fat takes the boot sector's message from a file.
    gchar* messagePath = nullptr;
    const int descriptor = g_file_open_tmp("discmenu-boot-XXXXXX", &messagePath, nullptr);
    if (descriptor < 0)
        return Fail("cannot write a temporary file");
    const bool written = write(descriptor, kFatBootMessage.data(), kFatBootMessage.size()) ==
                         static_cast<ssize_t>(kFatBootMessage.size());
    close(descriptor);
    // Copied so that GLib's string can be freed here; the path is still needed for mkfs.fat and
    // for removing the file.
    const std::string message(messagePath);
    g_free(messagePath);
    std::vector<std::string> format = FatGeometry(bytes);
    format.insert(format.end(), {"-n", label, "-m", message});
    // Rounded up to a multiple of 16, as 16 entries of 32 bytes fill a sector of 512: 513 slots
    // become 528 entries.
    if (content.rootSlots > 512)
        format.insert(format.end(), {"-r", std::to_string((content.rootSlots + 15) / 16 * 16)});
    format.push_back(target);
    const ToolRun formatted = written ? RunImageTool(ImageTool::MkfsFat, format) : ToolRun{};
    // Removed before the result is looked at, so the message file goes whether or not formatting
    // worked.
    unlink(message.c_str());
    if (formatted.status != 0)
        return Fail(ToolFailure("mkfs.fat", formatted));
    // The options also settle what mcopy would otherwise ask about, such as a name that is already
    // there.
    std::vector<std::string> copy = {"-i", target, "-s", "-p", "-m", "-Q", "-D", "s"};
    // In the order of their names, so that the same folder makes the same stick.
    std::vector<std::string> sources;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
        sources.push_back(entry.path().string());
    std::sort(sources.begin(), sources.end());
    copy.insert(copy.end(), sources.begin(), sources.end());
    // The root of the image given with -i; mcopy takes its last argument as the destination, so
    // this has to stay at the end.
    copy.push_back("::/");
    const ToolRun copied = RunImageTool(ImageTool::Mcopy, copy);
    return copied.status == 0 || Fail(ToolFailure("mcopy", copied));
}

// "2.1 MB (2 179 072 bytes)" as a person reads sizes.
std::string SizeText(std::uintmax_t bytes)
{
    char text[64];
    // The MB are millions of bytes, not MiB: an image of 4 MiB reads as 4.2 MB (4194304 bytes).
    std::snprintf(text, sizeof text, "%.1f MB (%ju bytes)", static_cast<double>(bytes) / 1e6, bytes);
    return text;
}

struct Target {
    // Has to be absolute: for a bare file name parent_path would be empty, and CheckTarget would
    // find no folder there.
    fs::path output;
    ImageKind kind;
};

// The image's place: in a folder that exists, outside the medium, free or holding an
// image made here before.
bool CheckTarget(const Target& target, const fs::path& root)
{
    std::error_code error;
    const fs::path parent = target.output.parent_path();
    if (!fs::is_directory(parent, error))
        return Fail("cannot write " + target.output.string() + ": there is no folder " + parent.string());
    if (access(parent.c_str(), W_OK) != 0)
        return Fail("cannot write " + target.output.string() + ": the folder " + parent.string() +
                    " cannot be written to");
    // Links and dot-dot parts are resolved first, so that a detour in the path does not hide that
    // the target lies in the medium.
    const fs::path canonicalParent = fs::weakly_canonical(parent, error);
    const fs::path canonicalRoot = fs::weakly_canonical(root, error);
    // Compares whole path components: /a/disc2 does not lie in /a/disc, though its text begins the
    // same. If all of the root's components match, the parent is the root itself or lies below it.
    const auto [rootEnd, parentAt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalParent.begin(), canonicalParent.end());
    if (rootEnd == canonicalRoot.end())
        return Fail("cannot write " + target.output.string() +
                    " inside the medium it is made of; write it beside the folder instead");
    // A link at the target is not followed; it counts as existing and is refused below as no
    // regular file.
    const auto status = fs::symlink_status(target.output, error);
    if (!fs::exists(status))
        return true;
    if (!fs::is_regular_file(status) || !IsOwnImage(target.output.string(), target.kind))
        return Fail(target.output.string() +
                    " exists and is not an image discmenu-check made, so it is kept; remove it or name another file");
    return true;
}

// Gives the message for the first tool not found, or nothing when the kind has all it needs.
std::optional<std::string> MissingTool(ImageKind kind)
{
    const std::vector<ImageTool> tools = kind == ImageKind::Iso ? std::vector<ImageTool>{ImageTool::Xorriso}
                                                                : std::vector<ImageTool>{ImageTool::MkfsFat,
                                                                                         ImageTool::Mcopy};
    for (const ImageTool tool : tools) {
        if (!FindImageTool(tool))
            return MissingToolMessage(tool);
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> PathOnMedium(const fs::path& path, const fs::path& root)
{
    std::error_code error;
    // A relative path is taken as already starting at the root. An absolute one is converted: with
    // the root /m, /m/art/a.bmp gives art/a.bmp, while /other/a.bmp gives ../other/a.bmp and is
    // turned down.
    fs::path relative = path.is_absolute() ? fs::relative(path, root, error) : path;
    if (error || relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return relative;
}

// Lists files in the order the menu's start needs them: starter, programs, settings, then the
// artwork that is shown. The paths are relative to the medium's folder, and MakeIso turns the
// order into weights.
std::vector<std::string> ReadOrder(const presentation::MediumSnapshot& medium)
{
    const fs::path root(medium.folder);
    std::vector<std::string> order;
    const auto add = [&](const fs::path& path) {
        // Paths outside the medium, links and files that are not there are passed over, so callers
        // can add names without testing them.
        const auto relative = PathOnMedium(path, root);
        if (!relative || !IsRegular(root / *relative))
            return;
        // A file used twice keeps its first, earlier place.
        if (std::find(order.begin(), order.end(), relative->string()) == order.end())
            order.push_back(relative->string());
    };
    // Desktops run the first starter name they find.
    for (const char* name : kStarterNames) {
        if (IsRegular(root / name)) {
            add(name);
            break;
        }
    }
    for (const MediumProgram& program : MediumPrograms())
        add(MediumProgramPath(program));
    if (medium.settingsFileName)
        add(*medium.settingsFileName);
    for (const presentation::ArtworkLoad& load : medium.artwork) {
        if (load.shown && load.exists)
            add(load.path);
    }
    return order;
}

// Returns 2 for an output name that gives no image kind, 1 for other failures and 0 for success.
int MakeImage(const std::string& output, const std::string& folder)
{
    const auto started = std::chrono::steady_clock::now();
    const auto kind = ImageKindOfName(output);
    if (!kind) {
        std::fprintf(stderr, "discmenu-check: name the image OUT.iso (a disc) or OUT.img (a stick), not %s\n",
                     output.c_str());
        return 2;
    }
    // CheckTarget and TemporaryImage work with the parent folder, so the path is made absolute
    // before either sees it.
    const Target target{fs::absolute(output), *kind};
    const fs::path root = fs::absolute(folder);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::fprintf(stderr, "discmenu-check: %s is not a folder\n", folder.c_str());
        return 1;
    }
    if (const auto missing = MissingTool(*kind)) {
        std::fprintf(stderr, "discmenu-check: cannot make %s: %s\n", output.c_str(), missing->c_str());
        return 1;
    }
    const presentation::MediumSnapshot medium =
        presentation::LoadMedium(root.string(), 24, presentation::LoadPurpose::Menu);
    if (!medium.settingsFileName) {
        std::fprintf(stderr,
                     "discmenu-check: %s is not a medium: it has no autorun.inf (discmenu-check --new makes one)\n",
                     folder.c_str());
        return 1;
    }
    if (!CheckTarget(target, root))
        return 1;
    // From here on each return removes the unfinished file, until RenameTo has given it its name.
    TemporaryImage temporary(target.output);
    if (temporary.Path().empty()) {
        std::fprintf(stderr, "discmenu-check: cannot write in the folder %s: %s\n",
                     target.output.parent_path().c_str(), g_strerror(errno));
        return 1;
    }
    const std::string title = medium.values.Title.value_or("");
    const std::string folderName = fs::weakly_canonical(root, error).filename().string();
    // Holds the first part of the names in the root, in capitals and cut to 8 characters:
    // autorun.inf gives AUTORUN. Only FatLabel uses them.
    std::set<std::string> rootNames;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        std::string base = entry.path().filename().string();
        // Without a dot find gives npos, so the 8 decides.
        base = base.substr(0, std::min(base.find('.'), std::size_t{8}));
        for (char& character : base)
            character = g_ascii_toupper(character);
        rootNames.insert(base);
    }
    const std::string name =
        *kind == ImageKind::Iso ? IsoVolumeId(title, folderName) : FatLabel(title, folderName, rootNames);
    const bool made = *kind == ImageKind::Iso ? MakeIso(temporary.Path(), root, medium, name)
                                              : MakeFat(temporary.Path(), root, name);
    if (!made)
        return 1;
    // Has to be read before the renaming, which empties Path().
    const std::uintmax_t size = fs::file_size(temporary.Path(), error);
    if (!temporary.RenameTo(target.output)) {
        std::fprintf(stderr, "discmenu-check: cannot name the image %s: %s\n", target.output.c_str(),
                     g_strerror(errno));
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("wrote %s: %s, %s \"%s\", %s, in %.2f s\n", target.output.c_str(),
                *kind == ImageKind::Iso ? "ISO 9660 with Rock Ridge and Joliet, in read order" : "FAT",
                *kind == ImageKind::Iso ? "volume id" : "label", name.c_str(), SizeText(size).c_str(), seconds);
    // The image is already in place, so a folder without a starter gets a note and still counts as
    // success.
    for (const char* starter : kStarterNames) {
        if (IsRegular(root / starter))
            return 0;
    }
    std::printf("note: %s has no starter, so desktops will not offer to start the menu (discmenu-check "
                "--make-medium adds it, with the programs)\n",
                folder.c_str());
    return 0;
}
