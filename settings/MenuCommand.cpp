/*
 * Turns an item's command text into the action behind it and works out the page that action leads
 * to. One table serves both the lookup and the list given to callers.
 */
#include "settings/MenuCommand.h"

#include "settings/MenuTable.h"

namespace {

constexpr CommandKeyword kKeywords[] = {
    {"exit", MenuCommand::Exit}, {"next", MenuCommand::Next}, {"back", MenuCommand::Back}, {"home", MenuCommand::Home}};

}  // namespace

std::span<const CommandKeyword> CommandKeywords()
{
    return kKeywords;
}

MenuCommand CommandOf(std::string_view command)
{
    for (const CommandKeyword& keyword : kKeywords) {
        if (command == keyword.word)
            return keyword.command;
    }
    return MenuCommand::Launch;
}

int PageAfter(MenuCommand command, int page)
{
    switch (command) {
    case MenuCommand::Next:
        // With PageCount 3, page 1 goes to 2 and page 2 stays.
        return page < PageCount - 1 ? page + 1 : page;
    case MenuCommand::Back:
        return page > 0 ? page - 1 : page;
    case MenuCommand::Home:
        return 0;
    case MenuCommand::Exit:
    case MenuCommand::Launch:
        break;
    }
    return page;
}
