/*
 * Renders a loaded medium to pictures and an HTML contact sheet, for one load or for one per
 * language. RenderAll first lists the pages with the items to highlight, then draws frame after
 * frame from a single preview window and hands each to a writer that compresses it on another
 * thread. The control boxes measured while drawing go into the sheet's rows, so the sheet can only
 * be put together once drawing is done. The order on disk matters: pictures first, then
 * index.html, then version.js, since a browser may be watching the folder.
 */
#include "tools/RenderAll.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <future>
#include <thread>
#include <filesystem>
#include <fstream>

#include "platform/graphics/TextLayout.h"
#include "platform/shell/CommandPlan.h"
#include "tools/ContactSheet.h"
#include "tools/ControlBoxes.h"
#include "presentation/MediumSnapshot.h"
#include "tools/Lint.h"
#include "tools/MediumLanguages.h"
#include "tools/MenuPreview.h"
#include "tools/NameMatch.h"

namespace {

namespace fs = std::filesystem;

// Page 2 gives "page-2.png", and with slot 3 highlighted "page-2-hover-3.png". The sheet's links
// and the files written both take their names from here, so the two can't drift apart.
std::string PageFile(int page, std::optional<int> hoverSlot)
{
    return "page-" + std::to_string(page) + (hoverSlot ? "-hover-" + std::to_string(*hoverSlot) : "") + ".png";
}

const char* KindName(ControlBox::Kind kind)
{
    switch (kind) {
    case ControlBox::Kind::Button:
        return "button";
    case ControlBox::Kind::Caption:
        return "caption";
    case ControlBox::Kind::Copyright:
        return "copyright";
    }
    return "";
}

// Draws one frame; `boxes` receives the boxes of the controls it shows.
Frame DrawFrame(MenuPreview& preview, int page, std::optional<int> hoverSlot, std::vector<SheetBox>& boxes)
{
    // Show comes first, because the boxes and the frame are both read from what the preview shows
    // at that moment.
    preview.Show(page, hoverSlot);
    for (const ControlBox& control : ShownControlBoxes(preview.Form())) {
        // A negative slot means the control belongs to no item; others are labelled by kind and
        // slot, as in "button 2".
        const std::string owner = control.slot < 0 ? "copyright" : std::string(KindName(control.kind)) + " " +
                                                                         std::to_string(control.slot);
        boxes.push_back({KindName(control.kind), owner + ": " + BoxCoordinates(control.box), control.box.left,
                         control.box.top, control.box.Width(), control.box.Height()});
    }
    return preview.Backend().RenderFrame();
}

// Compressing a frame takes far longer than drawing it, so the frames are drawn one after
// another by the one window and written on threads of their own, a few at a time.
class FrameWriter {
public:
    // Covers a caller that leaves early. After an explicit Finish the queue is empty, so this
    // second call does nothing.
    ~FrameWriter() { Finish(); }

    void Write(Frame frame, fs::path file)
    {
        // Keeps the number of frames held in memory bounded. It waits for the oldest one, even if
        // a later one is done sooner.
        if (pending_.size() >= Workers())
            Collect();
        // The task holds its own frame and path, as the caller's are gone by the time it runs.
        // std::launch::async forces a thread; the default policy could put the work off until
        // get(). An empty result means the file was written, otherwise it is the file's name.
        pending_.push_back(std::async(std::launch::async, [frame = std::move(frame), file = std::move(file)] {
            return frame.WritePng(file.string()) ? std::string() : file.string();
        }));
    }

    // Waits for every frame; false, having said which on standard error, when one could
    // not be written.
    bool Finish()
    {
        while (!pending_.empty())
            Collect();
        return failed_.empty();
    }

private:
    // hardware_concurrency may return 0 when the count is unknown, which gives 2 here; 4 cores
    // give 4 and 16 give 8.
    static std::size_t Workers() { return std::max(2u, std::min(8u, std::thread::hardware_concurrency())); }

    void Collect()
    {
        // Blocks until that frame is written.
        const std::string failed = pending_.front().get();
        pending_.pop_front();
        // Only the first failure is kept and reported. failed_ is not cleared afterwards, so
        // Finish goes on returning false.
        if (!failed.empty() && failed_.empty()) {
            failed_ = failed;
            std::fprintf(stderr, "discmenu-check: cannot write %s\n", failed.c_str());
        }
    }

    std::deque<std::future<std::string>> pending_;
    std::string failed_;
};

// What the "open" action makes of an item's command, for the author to compare with what
// was meant.
std::string CommandFound(const std::string& command, const std::optional<CommandPlan>& plan)
{
    // The order of the tests matters: a refused command is settled before its text is looked at,
    // and an address before any search on the medium. What is left is a command that has a plan
    // but no file on the medium.
    if (!plan)
        return "the menu's own command";
    if (plan->way == CommandPlan::Way::Refuse)
        return "not found";
    if (IsUri(command))
        return "an address the desktop opens";
    if (const auto found = FoundOnMedium(command))
        return "found as " + *found;
    return "a program on PATH";
}

// A page to render: as shown, then with each of its items highlighted.
struct PageFrames {
    int page = 0;
    // Starts with an empty entry, the page with nothing highlighted; the slots of its items
    // follow.
    std::vector<std::optional<int>> hoverSlots;
    SheetRow row;
};

// Page 0, which the menu always shows, and every page with an item.
std::vector<PageFrames> PagesToRender(const presentation::MediumSnapshot& medium)
{
    // For each item, hoverSlots and the row's pictures grow together, so every picture the sheet
    // names has a frame that RenderAll will draw.
    std::vector<PageFrames> pages;
    for (int page = 0; page < PageCount; ++page) {
        PageFrames frames{page, {std::nullopt}, {"Page " + std::to_string(page), {{PageFile(page, std::nullopt), "as shown"}}}};
        for (const presentation::ItemLoad& item : medium.items) {
            if (item.page != page)
                continue;
            // The table is indexed by slot first, then by page.
            const MenuActions& entry = medium.values.MenuEntries[item.slot][page];
            frames.hoverSlots.push_back(item.slot);
            // The picture's label drops the accelerator marks, while the item's own entry below
            // keeps the caption as written.
            const std::string shown = render::StripAccelerators(entry.Caption).text;
            frames.row.pictures.push_back(
                {PageFile(page, item.slot), "slot " + std::to_string(item.slot) + " highlighted: " + shown});
            frames.row.items.push_back(
                {item.slot, entry.Caption, entry.Command, CommandFound(entry.Command, item.plan), entry.Hint});
        }
        // hoverSlots begins with one entry for the plain page, so more than one means that the
        // page has an item.
        if (page == 0 || frames.hoverSlots.size() > 1)
            pages.push_back(std::move(frames));
    }
    return pages;
}

std::vector<SheetFinding> Findings(const presentation::MediumSnapshot& medium)
{
    const LintReport report = CollectFindings(medium);
    std::vector<SheetFinding> findings;
    for (const Finding& finding : report.findings)
        findings.push_back({SeverityName(finding.severity), report.fileName + ":" + std::to_string(finding.line) + ": " +
                                                                finding.subject + ": " + finding.message});
    return findings;
}

// Written under another name first and then renamed, so a browser polling the folder
// never reads half a file.
bool WriteWhole(const fs::path& file, const std::string& content)
{
    // The temporary lies beside its target, so the rename stays within one file system and
    // replaces an older file in one step.
    const fs::path temporary = file.string() + ".part";
    std::ofstream out(temporary, std::ios::binary);
    out << content;
    // Closing writes out what is still buffered and can itself fail, so the stream is tested only
    // after it.
    out.close();
    std::error_code error;
    if (out)
        fs::rename(temporary, file, error);
    if (!out || error) {
        // A failed write leaves no partial file behind, and an earlier version of the target stays
        // as it was.
        fs::remove(temporary, error);
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool RenderAll(const std::string& folder, const presentation::MediumSnapshot& medium,
               std::optional<long long> liveVersion, const std::vector<SheetTab>& tabs)
{
    const fs::path output(folder);
    std::error_code error;
    // The error code is not looked at; whether the folder exists afterwards decides.
    fs::create_directories(output, error);
    if (!fs::is_directory(output)) {
        std::fprintf(stderr, "discmenu-check: cannot make the folder %s\n", folder.c_str());
        return false;
    }

    MenuPreview preview(medium);
    Sheet sheet;
    sheet.title = preview.App().Title().empty() ? "discmenu pages" : preview.App().Title();
    std::vector<PageFrames> pages = PagesToRender(medium);
    sheet.findings = Findings(medium);
    sheet.liveVersion = liveVersion;
    sheet.tabs = tabs;
    FrameWriter writer;
    for (PageFrames& frames : pages) {
        for (const std::optional<int>& slot : frames.hoverSlots) {
            std::vector<SheetBox> boxes;
            writer.Write(DrawFrame(preview, frames.page, slot, boxes), output / PageFile(frames.page, slot));
            // The sheet shows the boxes once for each page, taken from the frame without a
            // highlight.
            if (!slot)
                frames.row.boxes = std::move(boxes);
        }
        sheet.rows.push_back(std::move(frames.row));
    }
    // The sheet is written only when all its pictures are on disk, so it never links to one still
    // being compressed.
    if (!writer.Finish())
        return false;
    if (!WriteWhole(output / "index.html", ContactSheet(sheet)))
        return false;
    // version.js tells an open sheet to reload, so it must come after everything the reload will
    // fetch.
    return !liveVersion || WriteWhole(output / "version.js", LiveVersionScript(*liveVersion));
}

bool RenderEveryLanguage(const std::string& folder, std::span<const presentation::MediumSnapshot> media,
                         std::optional<long long> liveVersion)
{
    // The base sheet stays where a medium without languages has it; the others lie one
    // folder down.
    const auto sheetOf = [&](const presentation::MediumSnapshot& medium) {
        // A load for "de" has its sheet at "de/index.html", the base load at "index.html", both
        // relative to the top folder.
        return medium.language ? *medium.language + "/index.html" : std::string("index.html");
    };
    for (const presentation::MediumSnapshot& medium : media) {
        std::vector<SheetTab> tabs;
        if (media.size() > 1) {
            for (const presentation::MediumSnapshot& other : media) {
                // The prefix depends on where the link stands: from "de" to "fr" it reads
                // "../fr/index.html", from the base sheet just "fr/index.html".
                const std::string up = medium.language ? "../" : "";
                // The current tab is found by comparing addresses, which works because both loops
                // refer to the elements of the same span; a copy in either loop would match
                // nothing.
                tabs.push_back({LanguageLabel(other), up + sheetOf(other), &other == &medium});
            }
        }
        const std::string into = medium.language ? (fs::path(folder) / *medium.language).string() : folder;
        // The first failure ends the run, so the languages after it are not rendered.
        if (!RenderAll(into, medium, liveVersion, tabs))
            return false;
    }
    return true;
}
