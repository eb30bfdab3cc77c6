#include "tools/RenderAll.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/shell/CommandPlan.h"
#include "settings/MenuCommand.h"
#include "tools/ContactSheet.h"
#include "tools/ControlBoxes.h"
#include "tools/Lint.h"
#include "tools/MenuProbe.h"
#include "tools/NameMatch.h"

namespace {

namespace fs = std::filesystem;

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

// Writes one frame; `boxes` receives the boxes of the controls it shows.
bool WriteFrame(const fs::path& file, int colorDepth, int page, std::optional<int> hoverSlot,
                std::vector<SheetBox>& boxes)
{
    MenuProbe probe(colorDepth);
    probe.Preview(page, hoverSlot);
    for (const ControlBox& control : ShownControlBoxes(probe.Form())) {
        const std::string owner = control.slot < 0 ? "copyright" : std::string(KindName(control.kind)) + " " +
                                                                         std::to_string(control.slot);
        boxes.push_back({KindName(control.kind), owner + ": " + BoxCoordinates(control.box), control.box.left,
                         control.box.top, control.box.Width(), control.box.Height()});
    }
    if (probe.Backend().WritePng(file.string()))
        return true;
    std::fprintf(stderr, "discmenu-check: cannot write %s\n", file.c_str());
    return false;
}

// What the "open" action makes of an item's command, for the author to compare with what
// was meant.
std::string CommandFound(const std::string& command)
{
    if (CommandOf(command) != MenuCommand::Launch)
        return "the menu's own command";
    const CommandPlan plan = PlanCommand(command);
    if (plan.way == CommandPlan::Way::Refuse)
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
    std::vector<std::optional<int>> hoverSlots;
    SheetRow row;
};

// Page 0, which the menu always shows, and every page with an item.
std::vector<PageFrames> PagesToRender(MenuProbe& menu)
{
    std::vector<PageFrames> pages;
    for (int page = 0; page < PageCount; ++page) {
        PageFrames frames{page, {std::nullopt}, {"Page " + std::to_string(page), {{PageFile(page, std::nullopt), "as shown"}}}};
        for (int slot = 0; slot < SlotCount; ++slot) {
            const MenuActions& entry = menu.Form().MenuEntries[slot][page];
            if (entry.Caption.empty())
                continue;
            frames.hoverSlots.push_back(slot);
            frames.row.pictures.push_back(
                {PageFile(page, slot), "slot " + std::to_string(slot) + " highlighted: " + entry.Caption});
            frames.row.items.push_back({slot, entry.Caption, entry.Command, CommandFound(entry.Command), entry.Hint});
        }
        if (page == 0 || frames.hoverSlots.size() > 1)
            pages.push_back(std::move(frames));
    }
    return pages;
}

std::vector<SheetFinding> Findings(MenuProbe& menu)
{
    const LintReport report = CollectFindings(menu);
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
    const fs::path temporary = file.string() + ".part";
    std::ofstream out(temporary, std::ios::binary);
    out << content;
    out.close();
    std::error_code error;
    if (out)
        fs::rename(temporary, file, error);
    if (!out || error) {
        fs::remove(temporary, error);
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool RenderAll(const std::string& folder, int colorDepth, std::optional<long long> liveVersion)
{
    const fs::path output(folder);
    std::error_code error;
    fs::create_directories(output, error);
    if (!fs::is_directory(output)) {
        std::fprintf(stderr, "discmenu-check: cannot make the folder %s\n", folder.c_str());
        return false;
    }

    // One menu lives at a time, as in the program: the first tells which pages and items
    // there are and what the lint finds, then every frame starts its own.
    Sheet sheet;
    std::vector<PageFrames> pages;
    {
        MenuProbe menu(colorDepth);
        sheet.title = menu.App().Title().empty() ? "discmenu pages" : menu.App().Title();
        pages = PagesToRender(menu);
        sheet.findings = Findings(menu);
    }
    sheet.liveVersion = liveVersion;
    for (PageFrames& frames : pages) {
        for (const std::optional<int>& slot : frames.hoverSlots) {
            std::vector<SheetBox> boxes;
            if (!WriteFrame(output / PageFile(frames.page, slot), colorDepth, frames.page, slot, boxes))
                return false;
            if (!slot)
                frames.row.boxes = std::move(boxes);
        }
        sheet.rows.push_back(std::move(frames.row));
    }
    if (!WriteWhole(output / "index.html", ContactSheet(sheet)))
        return false;
    return !liveVersion || WriteWhole(output / "version.js", LiveVersionScript(*liveVersion));
}
