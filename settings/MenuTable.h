#pragma once

#include <string>

inline constexpr int SlotCount = 5;
inline constexpr int PageCount = 8;

// One item of one page.
struct MenuActions {
    std::string Caption;  // empty: the slot is hidden on that page
    std::string Command;  // "exit", "next", "back", "home", or what the "open" action gets
    std::string Hint;     // the tooltip, up to its first "|"
};
