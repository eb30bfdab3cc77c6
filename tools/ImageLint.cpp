/*
 * Checks the menu on a disc or stick image by extracting the image once for each namespace it
 * carries and running the folder check inside each extracted view. LintImage drives this: it tests
 * the preconditions, extracts into a temporary folder, lints each distinct set of names once, and
 * merges equal findings under the namespaces that show them. Two further passes add what no single
 * view can tell: names that differ between namespaces, and names cut everywhere. The first view is
 * the reference for both. The check changes the process's working directory, which is put back
 * before anything is printed.
 */
#include "tools/ImageLint.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "platform/system/Files.h"
#include "presentation/MediumSnapshot.h"
#include "tools/ExternalTools.h"
#include "tools/ImageNamespaces.h"
#include "tools/Lint.h"
#include "tools/MediumLanguages.h"
#include "tools/MakeImage.h"
#include "tools/MediumPrograms.h"

namespace {

namespace fs = std::filesystem;

// Owns a temporary folder and deletes it with its contents when it goes out of scope. The path
// stays empty when the folder could not be made, which the caller has to test. Copying is ruled
// out because two owners would each delete the same folder.
class WorkFolder {
public:
    WorkFolder()
    {
        if (gchar* made = g_dir_make_tmp("discmenu-image-XXXXXX", nullptr)) {
            path_ = made;
            g_free(made);
        }
    }
    ~WorkFolder()
    {
        // The error code keeps remove_all from throwing out of the destructor; a folder that
        // cannot be removed is left behind silently.
        std::error_code error;
        if (!path_.empty())
            fs::remove_all(path_, error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// What one view yields: the report to print, and the two sets the name passes work on. The sets
// are unions over the menus of every language.
struct ViewLint {
    LintReport report;
    std::set<std::string> ownFiles;  // what the menu starts from or reads, relative to the root
    std::set<std::string> missing;   // what it names and does not find there
};

// What the medium reads or starts from in one language's menu, and what it names there
// and does not find.
void AddOwnFiles(const presentation::MediumSnapshot& medium, ViewLint& lint)
{
    for (const std::string& file : ReadOrder(medium))
        lint.ownFiles.insert(file);
    const fs::path root(medium.folder);
    // A file of the root that is there is the medium's own; one it names and is not there
    // is missing.
    const auto add = [&](const fs::path& path) {
        const auto relative = PathOnMedium(path, root);
        std::error_code error;
        if (!relative)
            return;
        // Something that exists but is no regular file, such as a folder, goes into neither set.
        if (fs::is_regular_file(root / *relative, error))
            lint.ownFiles.insert(relative->string());
        else if (!fs::exists(root / *relative, error))
            lint.missing.insert(relative->string());
    };
    for (const presentation::ArtworkLoad& load : medium.artwork)
        add(load.path);
    for (const presentation::ItemLoad& item : medium.items) {
        const std::string& command = medium.values.MenuEntries[item.slot][item.page].Command;
        // A URI names no file of the medium, and an item without a plan or with an empty entry has
        // no path to look for.
        if (item.plan && !item.plan->entry.empty() && !IsUri(command))
            add(item.plan->entry);
    }
    // The programs only count where the medium carries a program folder at all.
    std::error_code error;
    if (fs::is_directory(root / kMediumProgramFolder, error) && !fs::is_empty(root / kMediumProgramFolder, error)) {
        for (const MediumProgram& program : MediumPrograms())
            add(MediumProgramPath(program));
    }
}

// The folder check in the view's folder, over the menu of every language, and the files
// the medium cannot do without there.
ViewLint LintView(const ImageView& view)
{
    ViewLint lint;
    // The loading call below is given no folder, so the view becomes the working directory first.
    // It stays so afterwards; LintImage changes back once after the last view.
    if (chdir(view.folder.c_str()) != 0)
        return lint;
    const std::vector<presentation::MediumSnapshot> media = LoadEveryLanguage(24);
    lint.report = CollectFindings(media);
    for (const presentation::MediumSnapshot& medium : media)
        AddOwnFiles(medium, lint);
    return lint;
}

std::string Joined(const std::vector<Namespace>& spaces)
{
    std::vector<std::string> names;
    for (const Namespace space : spaces)
        names.emplace_back(NamespaceName(space));
    return ListedWithAnd(names);
}

// Who reads a namespace, for the person who wonders whether it matters.
std::string ReadersOf(Namespace space, const std::vector<Namespace>& absent)
{
    // What a namespace matters for depends on which better ones are missing: Linux desktops fall
    // back to Joliet when there is no Rock Ridge, and to the plain names when there is neither.
    const bool noRockRidge = std::find(absent.begin(), absent.end(), Namespace::RockRidge) != absent.end();
    const bool noJoliet = std::find(absent.begin(), absent.end(), Namespace::Joliet) != absent.end();
    switch (space) {
    case Namespace::RockRidge:
        return "the names Linux desktops read";
    case Namespace::Joliet:
        return noRockRidge ? "the names Windows and, since the disc has no Rock Ridge, Linux desktops read"
                           : "the names Windows reads";
    case Namespace::PlainIso:
        return noRockRidge && noJoliet ? "the only names of this disc, which every desktop reads"
                                       : "the names a system reads that knows neither Rock Ridge nor Joliet";
    case Namespace::FatLong:
        return "the names desktops read";
    case Namespace::FatShort:
        return "the names a system reads that ignores FAT's long names";
    }
    return "";
}

// The tests run from the narrowest case to the general one, and the first that fits gives the
// text.
std::string WhatBreaks(const std::string& file)
{
    // Takes a file of the root, not of a folder, with something after "autorun": "autorun.sh"
    // matches, the bare 7-letter "autorun" does not. autorun.inf is excluded in any letter case,
    // since the next test handles it.
    if (file.find('/') == std::string::npos && file.rfind("autorun", 0) == 0 && file.size() > 7 &&
        g_ascii_strcasecmp(file.c_str(), "autorun.inf") != 0)
        return "desktops find no starter there, so the menu does not start";
    if (g_ascii_strcasecmp(file.c_str(), "autorun.inf") == 0)
        return "the menu finds no settings there";
    if (file.rfind("discmenu/", 0) == 0)
        return "the starter finds no menu program there, so the menu does not start";
    return "the menu does not find it there";
}

// Explains why a namespace alters names and, for plain ISO and FAT short names, how to avoid it.
// Rock Ridge and FAT long names fall to the general sentence.
std::string Cause(Namespace space)
{
    switch (space) {
    case Namespace::PlainIso:
        return "plain ISO 9660 names are upper case, of A-Z, 0-9 and _ only, and 8.3 at level 1: give the "
               "medium's own files names of that form, and make the disc with Rock Ridge and Joliet "
               "(discmenu-check --make-image, or xorriso -as mkisofs -R -J)";
    case Namespace::FatShort:
        return "FAT short names are 8.3: give the medium's own files names of that form (at most 8 characters, a "
               "dot and 3 more)";
    case Namespace::Joliet:
        return "Joliet names are at most 64 characters, without * / : ; ? \\";
    default:
        return "the image changed the name";
    }
}

// A finding with the prefix it is printed under. The name passes leave `spaces` empty as well,
// because their messages name the namespace themselves.
struct Shown {
    Finding finding;
    std::string spaces;  // empty when every namespace shows it
};

// Each name of the reference namespace that another one cuts or changes.
void CompareNames(const ExtractedImage& image, const std::set<std::string>& ownFiles, std::vector<Shown>& shown)
{
    // Starts at 1 because view 0 is the reference, whose names are the keys of the other views'
    // maps.
    for (std::size_t index = 1; index < image.views.size(); ++index) {
        const ImageView& view = image.views[index];
        // The 8.3 namespaces tell no letter case apart, and cut most names, which matters
        // only for the files the medium needs.
        const bool shortNames = view.space == Namespace::PlainIso || view.space == Namespace::FatShort;
        for (const auto& [name, other] : view.namesByReference) {
            // README.TXT for readme.txt passes in an 8.3 namespace, but counts as a change in
            // Joliet, where letter case is kept.
            if (shortNames ? g_ascii_strcasecmp(name.c_str(), other.c_str()) == 0 : name == other)
                continue;
            const bool own = ownFiles.count(name) > 0;
            // A changed name is an error when the menu depends on the file. Otherwise it is a note
            // in the 8.3 namespaces, where cutting is normal, and a warning in those that should
            // carry long names.
            const Severity severity = own ? Severity::Error : shortNames ? Severity::Note : Severity::Warning;
            std::string message = "is " + other + " in " + NamespaceName(view.space) + ", " +
                                  ReadersOf(view.space, image.absent);
            // Only the medium's own files get the consequence and the cause; for other files the
            // changed name alone is reported.
            if (own)
                message += ": " + WhatBreaks(name) + "; " + Cause(view.space);
            shown.push_back({{severity, 0, name, message}, ""});
        }
    }
}

// A name that plain ISO 9660 level 1 and FAT short names keep: 8.3 of letters, digits and _.
bool IsShortName(const std::string& path)
{
    // Checks the path part by part. "setup/install.sh" has 16 characters: "setup" ends at 5,
    // "install.sh" runs from 6 to 16 with a base of 7 and an extension of 2, then `start` is 17
    // and the loop ends. The `<=` lets an empty path or a trailing slash yield one empty part,
    // which is refused.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        const std::size_t dot = part.find('.');
        // Splits at the first dot, so a second one lands in the extension and is refused there:
        // "a.b.c" is no short name. A leading dot leaves the base empty and fails too.
        const std::string base = part.substr(0, dot), extension = dot == std::string::npos ? "" : part.substr(dot + 1);
        if (base.empty() || base.size() > 8 || extension.size() > 3 || extension.find('.') != std::string::npos ||
            !std::all_of(part.begin(), part.end(), [](char c) { return g_ascii_isalnum(c) || c == '_' || c == '.'; }))
            return false;
        start = end + 1;
    }
    return true;
}

// On an image whose every namespace cuts names there is nothing to compare with: what the
// medium names (a menu program, a file of autorun.inf) and does not find had a name too
// long for them.
void FindCutNames(const ExtractedImage& image, const ViewLint& lint, std::vector<Shown>& shown)
{
    const Namespace space = image.views.front().space;
    const bool noLongNames =
        std::find(image.absent.begin(), image.absent.end(), Namespace::FatLong) != image.absent.end();
    // Goes on only when the reference view is plain ISO 9660 or the image lacks FAT long names.
    // Elsewhere the reference has long names, and CompareNames finds the cuts.
    if (space != Namespace::PlainIso && !noLongNames)
        return;
    const Namespace cutting = space == Namespace::PlainIso ? Namespace::PlainIso : Namespace::FatShort;
    for (const std::string& path : lint.missing) {
        // A name that already fits 8.3 would not have been cut, so cutting cannot explain why it
        // is missing.
        if (IsShortName(path))
            continue;
        shown.push_back({{Severity::Error, 0, path,
                          std::string("is not on the image under its name: its only names are ") +
                              NamespaceName(cutting) + ", which cut it to 8.3: " + WhatBreaks(path) + "; " +
                              Cause(cutting)},
                         ""});
    }
}

}  // namespace

// Returns 2 when the image cannot be checked at all, with the reason on stderr for each test
// before the extraction and for the extraction itself. Otherwise the status follows from the
// findings.
int LintImage(const std::string& image, ImageKind kind, bool showNotes)
{
    const std::vector<ImageTool> tools = kind == ImageKind::Iso
                                             ? std::vector<ImageTool>{ImageTool::Xorriso}
                                             : std::vector<ImageTool>{ImageTool::Mdir, ImageTool::Mcopy,
                                                                      ImageTool::Mtype};
    // Each tool the kind of image needs is looked for before any work starts, so the message can
    // name the missing one and its package.
    for (const ImageTool tool : tools) {
        if (!FindImageTool(tool)) {
            std::fprintf(stderr, "discmenu-check: cannot read %s: %s\n", image.c_str(), MissingToolMessage(tool).c_str());
            return 2;
        }
    }
    std::error_code error;
    if (!fs::is_regular_file(image, error)) {
        std::fprintf(stderr, "discmenu-check: there is no image %s\n", image.c_str());
        return 2;
    }
    if (kind == ImageKind::Iso && !HoldsIsoFileSystem(image)) {
        std::fprintf(stderr, "discmenu-check: %s is not an ISO 9660 disc image\n", image.c_str());
        return 2;
    }
    // Lives until the function returns, so the extracted views stay in place while they are
    // checked.
    const WorkFolder work;
    if (work.Path().empty()) {
        std::fprintf(stderr, "discmenu-check: cannot make a temporary folder to read %s in\n", image.c_str());
        return 2;
    }
    const ExtractedImage extracted = ExtractImage(fs::absolute(image).string(), kind, work.Path());
    if (extracted.error) {
        std::fprintf(stderr, "discmenu-check: %s: %s\n", image.c_str(), extracted.error->c_str());
        return 2;
    }
    // Remembered because each LintView call leaves the process inside a view's folder.
    const std::string here = GetCurrentDir();
    // Namespaces that name every file alike show the same medium: it is checked once.
    std::vector<ViewLint> lints;
    // Maps a set of names to its place in `lints`, while `lintOf` maps each view to that place.
    // With three views of which the first two name everything alike, `lints` gets 2 entries and
    // `lintOf` holds 0, 0, 1.
    std::map<std::set<std::string>, std::size_t> checked;
    std::vector<std::size_t> lintOf;
    for (const ImageView& view : extracted.views) {
        std::set<std::string> names;
        // Relative paths, folders included, make the sets comparable although each view lies in a
        // folder of its own.
        for (const auto& entry : fs::recursive_directory_iterator(view.folder))
            names.insert(fs::relative(entry.path(), view.folder).string());
        // lints.size() is read before the push_back, so a new set is stored with the index its
        // lint is about to get.
        const auto [found, added] = checked.emplace(names, lints.size());
        if (added)
            lints.push_back(LintView(view));
        lintOf.push_back(found->second);
    }
    if (chdir(here.c_str()) != 0)
        return 2;

    // A finding by the namespaces that show it.
    std::map<std::tuple<Severity, int, std::string, std::string>, std::vector<Namespace>> bySpaces;
    // The map sorts by its key; this list keeps the order in which the findings first turned up.
    std::vector<std::tuple<Severity, int, std::string, std::string>> order;
    for (std::size_t index = 0; index < extracted.views.size(); ++index) {
        for (const Finding& finding : lints[lintOf[index]].report.findings) {
            const auto key = std::make_tuple(finding.severity, finding.line, finding.subject, finding.message);
            auto& spaces = bySpaces[key];
            // An empty list means the key was created just now, so it enters `order` once however
            // many views repeat the finding.
            if (spaces.empty())
                order.push_back(key);
            spaces.push_back(extracted.views[index].space);
        }
    }
    std::vector<Shown> shown;
    for (const auto& key : order) {
        const auto& spaces = bySpaces[key];
        // A finding seen in all views needs no prefix; one seen in some is told with their names.
        shown.push_back({{std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)},
                         spaces.size() == extracted.views.size() ? "" : Joined(spaces)});
    }
    // The first view's set of names is new by necessity, so lints.front() is the reference view's
    // lint. Both passes, and the file name below, rely on there being at least one view.
    CompareNames(extracted, lints.front().ownFiles, shown);
    FindCutNames(extracted, lints.front(), shown);
    // What the check left out may hide a finding or make one up, so it is told with them.
    for (const std::string& limit : extracted.limits)
        shown.push_back({{Severity::Warning, 0, image, limit}, ""});
    // Severity's declaration order puts errors first, then warnings, then notes, and lines ascend
    // within each. The stable sort keeps findings of equal severity and line in the order they
    // were added.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.finding.severity != b.finding.severity ? a.finding.severity < b.finding.severity
                                                        : a.finding.line < b.finding.line;
    });

    // The first view's name for the settings file stands in front of all findings, also those from
    // other views.
    const std::string& file = lints.front().report.fileName;
    std::vector<Finding> findings;
    std::vector<Namespace> spaces;
    for (const ImageView& view : extracted.views)
        spaces.push_back(view.space);
    std::printf("%s: %s", image.c_str(), Joined(spaces).c_str());
    if (!extracted.absent.empty())
        std::printf(" (without %s)", Joined(extracted.absent).c_str());
    std::printf("\n");
    for (const Shown& entry : shown) {
        // Collected before the notes are skipped, so the summary and the exit status are worked
        // out from hidden notes too.
        findings.push_back(entry.finding);
        if (entry.finding.severity == Severity::Note && !showNotes)
            continue;
        std::printf("%s%s%s:%d: %s: %s: %s\n", entry.spaces.c_str(), entry.spaces.empty() ? "" : ": ", file.c_str(),
                    entry.finding.line, entry.finding.subject.c_str(), SeverityName(entry.finding.severity),
                    entry.finding.message.c_str());
    }
    std::printf("%s: %s\n", image.c_str(), LintSummary(findings, showNotes).c_str());
    return LintStatus(findings);
}
