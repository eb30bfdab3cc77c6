/*
 * Checks whether the menu's pages can be reached, left and closed through the commands of their
 * items. WalkPages sorts the items by page and follows their commands from page 0; the resulting
 * MenuPages then serves both CheckCommandEnds, which judges single commands, and CheckNavigation,
 * which judges whole pages. Destination is the one reading of a command that all three share, so
 * the walk and the warnings agree on where it leads.
 */
#include "tools/Lint.h"

#include <array>
#include <vector>

#include "settings/MenuCommand.h"
#include "settings/MenuTable.h"
#include "tools/SettingsSource.h"

namespace {

// The page a navigation command leads to from `page`, or nullopt for "exit" and launches.
std::optional<int> Destination(const std::string& command, int page)
{
    const MenuCommand kind = CommandOf(command);
    if (kind == MenuCommand::Exit || kind == MenuCommand::Launch)
        return std::nullopt;
    return PageAfter(kind, page);
}

struct MenuPages {
    // Points into the settings' items, so the settings must outlive this. Each list keeps the
    // order of Items(), and its front is the item a warning about the page is pinned to.
    std::array<std::vector<const ItemSource*>, PageCount> items;
    std::array<bool, PageCount> reached{};
};

MenuPages WalkPages(const SettingsSource& settings)
{
    MenuPages pages;
    // The page number is used as an index unchecked: it must lie in 0 to PageCount - 1.
    for (const ItemSource& item : settings.Items())
        pages.items[item.page].push_back(&item);
    // Page 0 is shown at start; every other page only through its neighbours' commands.
    std::vector<int> pending = {0};
    pages.reached[0] = true;
    while (!pending.empty()) {
        const int page = pending.back();
        pending.pop_back();
        for (const ItemSource* item : pages.items[page]) {
            const auto next = Destination(item->command, page);
            if (next && !pages.reached[*next]) {
                // Marked when queued, not when visited, so a page enters the list at most once and
                // the walk ends even where pages lead back to each other.
                pages.reached[*next] = true;
                pending.push_back(*next);
            }
        }
    }
    return pages;
}

void CheckCommandEnds(const MenuPages& pages, FindingList& findings)
{
    for (const auto& onPage : pages.items) {
        for (const ItemSource* item : onPage) {
            const auto destination = Destination(item->command, item->page);
            if (!destination)
                continue;
            // A destination equal to the item's own page means the command moves nowhere; "home"
            // is exempt.
            if (*destination == item->page && CommandOf(item->command) != MenuCommand::Home)
                findings.Add(Severity::Warning, item->commandLine, item->commandKey,
                             "\"" + item->command + "\" does nothing on page " + std::to_string(item->page) +
                                 (CommandOf(item->command) == MenuCommand::Next ? ", the last page" : ", the first page"));
            else if (pages.items[*destination].empty())
                findings.Add(Severity::Warning, item->commandLine, item->commandKey,
                             "\"" + item->command + "\" leads to page " + std::to_string(*destination) +
                                 ", which has no items: the menu shows only its backdrop there, with nothing to "
                                 "click");
        }
    }
}

}  // namespace

void CheckNavigation(const SettingsSource& settings, FindingList& findings)
{
    const MenuPages pages = WalkPages(settings);
    if (pages.items[0].empty()) {
        findings.Add(Severity::Warning, 0, "[ZVK-Menu]",
                     "page 0 has no items: the menu comes up with its backdrop alone");
        // The checks below rely on this return: the last one takes the front of page 0's items.
        return;
    }
    CheckCommandEnds(pages, findings);
    bool canClose = false;
    for (int page = 0; page < PageCount; ++page) {
        if (pages.items[page].empty())
            continue;
        const ItemSource& first = *pages.items[page].front();
        if (!pages.reached[page]) {
            findings.Add(Severity::Warning, first.captionLine, first.captionKey,
                         "page " + std::to_string(page) +
                             " is never shown: no \"next\", \"back\" or \"home\" from page 0 leads there");
            continue;
        }
        bool leaves = false;
        for (const ItemSource* item : pages.items[page]) {
            const bool closes = CommandOf(item->command) == MenuCommand::Exit;
            // A launch has no destination, so value_or gives the page itself and it doesn't count
            // as leaving; an exit counts through `closes`.
            leaves = leaves || closes || Destination(item->command, page).value_or(page) != page;
            canClose = canClose || closes;
        }
        // Page 0 without a way out leaves no other page reached and no exit found, so the warning
        // after the loop covers it.
        if (!leaves && page != 0)
            findings.Add(Severity::Warning, first.captionLine, first.captionKey,
                         "no item on page " + std::to_string(page) +
                             " leads to another page or closes the menu: whoever comes here is stuck");
    }
    if (!canClose)
        findings.Add(Severity::Warning, pages.items[0].front()->captionLine, pages.items[0].front()->captionKey,
                     "no page the menu shows has an \"exit\" item: the borderless window can only be closed "
                     "through the desktop");
}
