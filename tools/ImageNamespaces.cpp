/*
 * Rebuilds each namespace of a disc or stick image as a real folder, so that it can be checked
 * like any other. ExtractImage gets one listing per namespace from xorriso or mdir and caps its
 * length; ContentStore then copies each distinct piece of data out once, and MakeView links the
 * copies into a folder under the names of one namespace. What joins the steps is the key of a
 * file, its block and size on a disc or its short path on a stick. The store has to be filled
 * before views are made, because MakeView leaves out files whose data it does not find.
 */
#include "tools/ImageNamespaces.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "tools/ExternalTools.h"
#include "tools/Finding.h"
#include "tools/ImageListings.h"

namespace {

namespace fs = std::filesystem;

// A file of one namespace: its path there (relative to the root), what identifies its
// data in every namespace of the image, its size, and where a tool reads it from.
struct ListedFile {
    std::string path;
    std::string key;
    std::uint64_t size = 0;
    std::string source;
    std::string sourceMode;  // the xorriso -read_fs that lists `source`; empty on FAT
};
using Listing = std::vector<ListedFile>;

constexpr std::size_t kFilesPerRun = 400;
constexpr std::size_t kMaxFolders = 2000;
// Shared by both sides: ListFat goes down to folders at depth 31, whose files have paths of 32
// parts, the most LocalPath accepts.
constexpr std::size_t kMaxDepth = 32;

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 names stay intact.
std::string AsciiLower(std::string text)
{
    for (char& character : text)
        character = g_ascii_tolower(character);
    return text;
}

// A path of the image as a path under a folder of ours: no empty, "." or ".." part, none
// longer than a name may be.
std::optional<fs::path> LocalPath(const fs::path& folder, const std::string& path)
{
    fs::path local = folder;
    std::size_t start = 0;
    std::size_t parts = 0;
    // The `<=` gives an empty path, or one ending in "/", a last empty part, which is then
    // refused. For "a", start moves to 2 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.size() > 255 || ++parts > kMaxDepth)
            return std::nullopt;
        local /= part;
        start = end + 1;
    }
    return local;
}

// The data files of a disc as one namespace names them.
std::optional<Listing> ListIso(const std::string& image, const char* mode, std::string& error)
{
    // -read_fs must precede -indev, which loads the tree under that setting. Encoded output keeps
    // a newline within a name from breaking its line in two; ReadReportLbaLine decodes it again.
    const ToolRun run = RunImageTool(ImageTool::Xorriso, {"-no_rc", "-report_about", "SORRY", "-backslash_codes",
                                                          "encode_output", "-read_fs", mode, "-indev", image,
                                                          "-find", "/", "-type", "f", "-exec", "report_lba"});
    if (run.status != 0) {
        error = "xorriso cannot read it as a disc image";
        return std::nullopt;
    }
    Listing listing;
    std::string_view output = run.output;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        // A file at block 41 with 1200 bytes gets the key "41:1200", which is the same under
        // whatever name another namespace lists that data. `path` loses its leading "/", while
        // `source` keeps it for xorriso.
        if (const auto file = ReadReportLbaLine(output.substr(0, end)))
            listing.push_back({file->path.substr(1), std::to_string(file->block) + ":" + std::to_string(file->size),
                               file->size, file->path, mode});
        output.remove_prefix(std::min(end + 1, output.size()));
    }
    return listing;
}

// Compares sets, so the order of the listings and repeated paths make no difference.
bool SamePaths(const Listing& a, const Listing& b)
{
    std::set<std::string> first, second;
    for (const ListedFile& file : a)
        first.insert(file.path);
    for (const ListedFile& file : b)
        second.insert(file.path);
    return first == second;
}

// The long and the short names of a stick's files, folder by folder.
bool ListFat(const std::string& image, Listing& longNames, Listing& shortNames, std::string& error)
{
    struct Folder {
        std::string shortPath;  // what mtools is given: 8.3 names hold no pattern characters
        std::string longPath;
        std::size_t depth;
    };
    std::vector<Folder> folders = {{"", "", 0}};
    std::size_t listed = 0;
    while (!folders.empty()) {
        // A copy, because pop_back destroys the element and the push_back below may move the
        // others.
        const Folder folder = folders.back();
        folders.pop_back();
        const ToolRun run = RunImageTool(ImageTool::Mdir, {"-a", "-i", image, "::/" + folder.shortPath});
        if (run.status != 0) {
            // Failing on the root means the image is unreadable; failing on a deeper folder loses
            // that folder alone and the walk goes on.
            if (folder.depth == 0) {
                error = "mtools cannot read it as a FAT file system (a stick image with a partition table is "
                        "read by naming its partition's image)";
                return false;
            }
            continue;
        }
        for (const FatListedEntry& entry : ReadMdirListing(run.output)) {
            // mtools would take these as a pattern or a path separator, so the entry is skipped,
            // and with a folder everything below it.
            if (entry.shortName.find_first_of("*?[]/\\") != std::string::npos)
                continue;
            const std::string longName = entry.longName.empty() ? entry.shortName : entry.longName;
            // A slash in a long name would turn into an extra folder level in the view.
            if (longName.find('/') != std::string::npos)
                continue;
            const std::string shortPath = folder.shortPath + (folder.shortPath.empty() ? "" : "/") + entry.shortName;
            const std::string longPath = folder.longPath + (folder.longPath.empty() ? "" : "/") + longName;
            if (entry.folder) {
                // The two limits end the walk even when a folder's entries lead back to one above
                // it. At most 1999 folders are added, which with the root makes 2000; one refused
                // for its depth still counts.
                if (++listed < kMaxFolders && folder.depth + 1 < kMaxDepth)
                    folders.push_back({shortPath, longPath, folder.depth + 1});
                continue;
            }
            // Both listings grow in step, so equal positions mean the same file, which
            // ExtractImage relies on when it compares them pairwise. The short path is the key in
            // both.
            longNames.push_back({longPath, shortPath, entry.size, "::/" + shortPath, ""});
            shortNames.push_back({AsciiLower(shortPath), shortPath, entry.size, "::/" + shortPath, ""});
        }
    }
    return true;
}

// Keeps one copy of each distinct piece of data, in numbered files within its folder. `files_`
// holds the path planned for each key, whether or not the copy succeeded, and `copied_` adds up
// the sizes of the files chosen to be copied whole.
class ContentStore {
public:
    ContentStore(const std::string& image, ImageKind kind, const fs::path& folder)
        : image_(image), kind_(kind), folder_(folder)
    {
        // Makes the last level only, so the parent folder must exist already.
        fs::create_directory(folder_);
    }

    // Copies out the data of every file of the listings not copied yet.
    void Fill(const std::vector<const Listing*>& listings, std::vector<std::string>& limits)
    {
        // These point into the listings, which must stay unchanged until the copying is done.
        std::vector<const ListedFile*> whole, heads;
        for (const Listing* listing : listings) {
            for (const ListedFile& file : *listing) {
                if (files_.count(file.key))
                    continue;
                // The right side is evaluated before the key is inserted, so the first file is
                // named "0" and the next "1". Entering the key at once also keeps a second name
                // for the same data from copying it again.
                files_[file.key] = folder_ / std::to_string(files_.size());
                // A file that would exceed the total is read in part and adds nothing to it, so
                // smaller files after it can still be copied whole.
                if (file.size <= kMaxWholeFileBytes && copied_ + file.size <= kMaxCopiedBytes) {
                    copied_ += file.size;
                    whole.push_back(&file);
                } else {
                    heads.push_back(&file);
                }
            }
        }
        if (!heads.empty())
            limits.push_back(Counted(heads.size(), "large file was", "large files were") + " read only up to " +
                             std::to_string(kFileHeadBytes / 1024) + " KiB, so what the check says of " +
                             (heads.size() == 1 ? "its" : "their") + " content may be wrong");
        if (kind_ == ImageKind::Iso)
            CopyFromDisc(whole, heads);
        else
            CopyFromStick(whole, heads);
    }

    // A known key is not enough: the results of the copying runs are not looked at, so a copy that
    // failed shows here, as a missing file.
    std::optional<fs::path> Find(const std::string& key) const
    {
        const auto found = files_.find(key);
        std::error_code error;
        if (found == files_.end() || !fs::is_regular_file(found->second, error))
            return std::nullopt;
        return found->second;
    }

private:
    void CopyFromDisc(const std::vector<const ListedFile*>& whole, const std::vector<const ListedFile*>& heads)
    {
        std::map<std::string, std::vector<std::string>> commands;  // by the namespace they are read in
        for (const ListedFile* file : whole)
            commands[file->sourceMode].insert(commands[file->sourceMode].end(),
                                              {"-extract", file->source, files_[file->key].string()});
        for (const ListedFile* file : heads)
            commands[file->sourceMode].insert(commands[file->sourceMode].end(),
                                              {"-extract_cut", file->source, "0",
                                               std::to_string(std::min(file->size, kFileHeadBytes)),
                                               files_[file->key].string()});
        // Each mode gets runs of its own, because a source path may exist only in the tree loaded
        // under that mode.
        for (const auto& [mode, all] : commands) {
            // A few hundred files a run keep the arguments well within what exec takes.
            for (std::size_t start = 0; start < all.size();) {
                // xorriso does not write files to disk unless -osirrox is on.
                std::vector<std::string> arguments = {"-no_rc", "-report_about", "SORRY", "-osirrox", "on",
                                                      "-read_fs", mode, "-indev", image_};
                std::size_t files = 0;
                while (start < all.size() && files < kFilesPerRun) {
                    // Runs are cut between commands: -extract takes three arguments counting
                    // itself, -extract_cut five. For 1000 files in one mode this makes runs of
                    // 400, 400 and 200.
                    const std::size_t count = all[start] == "-extract" ? 3 : 5;
                    arguments.insert(arguments.end(), all.begin() + static_cast<std::ptrdiff_t>(start),
                                     all.begin() + static_cast<std::ptrdiff_t>(start + count));
                    start += count;
                    ++files;
                }
                RunImageTool(ImageTool::Xorriso, arguments);
            }
        }
        KeepSizes(heads);
    }

    void CopyFromStick(const std::vector<const ListedFile*>& whole, const std::vector<const ListedFile*>& heads)
    {
        // mcopy names each copy by the short name it was given, into the folder named last.
        std::map<std::string, std::vector<const ListedFile*>> byFolder;
        // Short names are unique only within their folder, so files of different folders must not
        // share a batch, where two README.TXT would collide. "::/SUB/A.TXT" goes under "::/SUB",
        // and a file of the root under "::".
        for (const ListedFile* file : whole)
            byFolder[file->source.substr(0, file->source.rfind('/'))].push_back(file);
        for (const auto& [folder, files] : byFolder) {
            for (std::size_t start = 0; start < files.size(); start += kFilesPerRun) {
                const fs::path batch = folder_ / ("folder-" + std::to_string(batches_++));
                fs::create_directory(batch);
                std::vector<std::string> arguments = {"-n", "-i", image_};
                const std::size_t end = std::min(files.size(), start + kFilesPerRun);
                for (std::size_t index = start; index < end; ++index)
                    arguments.push_back(files[index]->source);
                arguments.push_back(batch.string() + "/");
                RunImageTool(ImageTool::Mcopy, arguments);
                for (std::size_t index = start; index < end; ++index) {
                    const ListedFile& file = *files[index];
                    std::error_code error;
                    // A file mcopy did not deliver only sets `error`, and Find then reports it
                    // missing. Both paths lie within the store's folder.
                    fs::rename(batch / file.source.substr(file.source.rfind('/') + 1), files_[file.key], error);
                }
            }
        }
        for (const ListedFile* file : heads) {
            // mtype prints the file, so its head can be taken from the output, where mcopy would
            // write out all of it.
            const auto head = ReadImageToolOutput(ImageTool::Mtype, {"-i", image_, file->source}, kFileHeadBytes);
            if (!head)
                continue;
            std::ofstream(files_[file->key], std::ios::binary).write(head->data(), static_cast<std::streamsize>(head->size()));
        }
        KeepSizes(heads);
    }

    // A file read only in part keeps its size, as a hole after what was read.
    void KeepSizes(const std::vector<const ListedFile*>& heads)
    {
        for (const ListedFile* file : heads) {
            // Files that were not copied are passed over. The bytes added after the head read as
            // zeros, so the size is right but the content beyond the head is not.
            if (Find(file->key))
                truncate(files_[file->key].c_str(), static_cast<off_t>(file->size));
        }
    }

    std::string image_;
    ImageKind kind_;
    fs::path folder_;
    std::map<std::string, fs::path> files_;
    std::uint64_t copied_ = 0;
    std::size_t batches_ = 0;
};

// The namespace's folder: every file it names, under that name, linked to its data.
ImageView MakeView(Namespace space, const Listing& listing, const Listing& reference, const ContentStore& store,
                   const fs::path& folder)
{
    ImageView view{space, folder, {}};
    fs::create_directory(folder);
    std::map<std::string, int> keyCount;
    for (const ListedFile& file : listing)
        ++keyCount[file.key];
    std::map<std::string, const ListedFile*> byKey;
    for (const ListedFile& file : listing) {
        // Only a key with a single name in this listing can be paired with a reference name; with
        // two names there would be no telling which one corresponds.
        if (keyCount[file.key] == 1)
            byKey[file.key] = &file;
        const auto local = LocalPath(folder, file.path);
        const auto data = store.Find(file.key);
        std::error_code error;
        // When two paths fall together, as "A.TXT" and "a.txt" do once lowered, the first one
        // listed keeps the place. symlink_status looks at the entry itself without following a
        // link.
        if (!local || !data || fs::exists(fs::symlink_status(*local, error)))
            continue;
        fs::create_directories(local->parent_path(), error);
        // Hard links let all views share one copy of the data, so writing to a file in one view
        // would change it in the others. Where linking fails the data is copied.
        fs::create_hard_link(*data, *local, error);
        if (error)
            fs::copy_file(*data, *local, error);
    }
    // Files whose data several names share (empty ones, hard links) are not compared.
    std::map<std::string, int> referenceCount;
    for (const ListedFile& file : reference)
        ++referenceCount[file.key];
    for (const ListedFile& file : reference) {
        const auto found = byKey.find(file.key);
        // If the reference calls key "41:1200" "Long name.txt" and this listing calls it
        // "long_nam.txt", the first is mapped to the second. A reference file without a partner
        // here gets no entry.
        if (referenceCount[file.key] == 1 && found != byKey.end())
            view.namesByReference[file.path] = found->second->path;
    }
    return view;
}

void Limit(Listing& listing, std::vector<std::string>& limits, Namespace space)
{
    if (listing.size() <= kMaxImageFiles)
        return;
    // Written before the cut, as it reports the full number of files.
    limits.push_back(std::string(NamespaceName(space)) + " has " + std::to_string(listing.size()) +
                     " files; only the first " + std::to_string(kMaxImageFiles) +
                     " were checked, so a file the menu needs may be missed");
    listing.resize(kMaxImageFiles);
}

}  // namespace

const char* NamespaceName(Namespace space)
{
    switch (space) {
    case Namespace::RockRidge:
        return "Rock Ridge";
    case Namespace::Joliet:
        return "Joliet";
    case Namespace::PlainIso:
        return "plain ISO 9660";
    case Namespace::FatLong:
        return "FAT long names";
    case Namespace::FatShort:
        return "FAT short names";
    }
    return "";
}

ExtractedImage ExtractImage(const std::string& image, ImageKind kind, const fs::path& work)
{
    ExtractedImage extracted;
    std::vector<std::pair<Namespace, Listing>> listings;
    std::string error;
    if (kind == ImageKind::Iso) {
        // Without Rock Ridge (or Joliet) xorriso shows the plain names instead, as Linux does.
        auto plain = ListIso(image, "ecma119", error);
        // Each listing is tried only after the one before it succeeded, so an empty `joliet`
        // stands for a failure of any of the three, with its message in `error`.
        auto rock = plain ? ListIso(image, "nojoliet", error) : std::nullopt;
        auto joliet = rock ? ListIso(image, "norock", error) : std::nullopt;
        if (!joliet) {
            extracted.error = error;
            return extracted;
        }
        // The comparison needs the plain names as xorriso gave them, so it comes before they are
        // lowered below; afterwards an absent namespace with capitals in its names would seem to
        // differ.
        for (auto [space, listing] : {std::pair{Namespace::RockRidge, &*rock}, std::pair{Namespace::Joliet, &*joliet}}) {
            if (SamePaths(*listing, *plain))
                extracted.absent.push_back(space);
            else
                listings.emplace_back(space, std::move(*listing));
        }
        // Linux shows plain names in lower case.
        for (ListedFile& file : *plain)
            file.path = AsciiLower(file.path);
        listings.emplace_back(Namespace::PlainIso, std::move(*plain));
    } else {
        Listing longNames, shortNames;
        if (!ListFat(image, longNames, shortNames, error)) {
            extracted.error = error;
            return extracted;
        }
        // A stick written without long names shows its short names in both.
        if (std::equal(longNames.begin(), longNames.end(), shortNames.begin(), shortNames.end(),
                       [](const ListedFile& a, const ListedFile& b) { return AsciiLower(a.path) == b.path; }))
            extracted.absent.push_back(Namespace::FatLong);
        // Unlike on a disc, the long names are listed even when marked absent, so a stick gives
        // two views.
        listings.emplace_back(Namespace::FatLong, std::move(longNames));
        listings.emplace_back(Namespace::FatShort, std::move(shortNames));
    }
    // Holds pointers to the elements of `listings`, which must not grow from here on.
    std::vector<const Listing*> all;
    for (auto& [space, listing] : listings) {
        Limit(listing, extracted.limits, space);
        all.push_back(&listing);
    }
    ContentStore store(image, kind, work / "data");
    store.Fill(all, extracted.limits);
    // The first listing is the reference for all views: on a disc Rock Ridge if present, else
    // Joliet, else the plain names; on a stick the long names. Both branches add at least one
    // listing, so front() is valid.
    for (std::size_t index = 0; index < listings.size(); ++index)
        extracted.views.push_back(MakeView(listings[index].first, listings[index].second, listings.front().second,
                                           store, work / ("view-" + std::to_string(index))));
    return extracted;
}
