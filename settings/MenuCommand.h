#pragma once

#include <span>
#include <string_view>

// What an item's command does when it is clicked.
enum class MenuCommand { Exit, Next, Back, Home, Launch };

struct CommandKeyword {
    std::string_view word;
    MenuCommand command;
};

// The commands the menu carries out itself, in the order they are tested.
std::span<const CommandKeyword> CommandKeywords();

// A keyword only when written exactly so: same length, same bytes, no blanks, lower case.
// Anything else, the empty command included, is launched.
MenuCommand CommandOf(std::string_view command);

// The page shown after `command` on `page`. The table has no page before the first or
// after the last: there "back" and "next" keep the page that is shown, as if the medium's
// author had left them out. "exit" and launches keep it too.
int PageAfter(MenuCommand command, int page);
