#include "tools/RenderAll.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tools/ContactSheet.h"
#include "tools/MenuProbe.h"

namespace {

bool WriteFrame(const std::filesystem::path& file, int colorDepth, int page, std::optional<int> hoverSlot)
{
    MenuProbe probe(colorDepth);
    probe.Preview(page, hoverSlot);
    if (probe.Backend().WritePng(file.string()))
        return true;
    std::fprintf(stderr, "discmenu-check: cannot write %s\n", file.c_str());
    return false;
}

std::string PageFile(int page, std::optional<int> hoverSlot)
{
    return "page-" + std::to_string(page) + (hoverSlot ? "-hover-" + std::to_string(*hoverSlot) : "") + ".png";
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
            const std::string& caption = menu.Form().MenuEntries[slot][page].Caption;
            if (caption.empty())
                continue;
            frames.hoverSlots.push_back(slot);
            frames.row.pictures.push_back(
                {PageFile(page, slot), "slot " + std::to_string(slot) + " highlighted: " + caption});
        }
        if (page == 0 || frames.hoverSlots.size() > 1)
            pages.push_back(std::move(frames));
    }
    return pages;
}

}  // namespace

bool RenderAll(const std::string& folder, int colorDepth)
{
    const std::filesystem::path output(folder);
    std::error_code error;
    std::filesystem::create_directories(output, error);
    if (!std::filesystem::is_directory(output)) {
        std::fprintf(stderr, "discmenu-check: cannot make the folder %s\n", folder.c_str());
        return false;
    }

    // One menu lives at a time, as in the program: the first tells which pages and items
    // there are, then every frame starts its own.
    std::string title;
    std::vector<PageFrames> pages;
    {
        MenuProbe menu(colorDepth);
        title = menu.App().Title().empty() ? "discmenu pages" : menu.App().Title();
        pages = PagesToRender(menu);
    }
    std::vector<SheetRow> rows;
    for (const PageFrames& frames : pages) {
        for (const std::optional<int>& slot : frames.hoverSlots) {
            if (!WriteFrame(output / PageFile(frames.page, slot), colorDepth, frames.page, slot))
                return false;
        }
        rows.push_back(frames.row);
    }

    const std::filesystem::path sheet = output / "index.html";
    std::ofstream out(sheet, std::ios::binary);
    out << ContactSheet(title, rows);
    out.close();
    if (!out) {
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", sheet.c_str());
        return false;
    }
    return true;
}
