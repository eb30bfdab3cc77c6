#pragma once

#include <optional>
#include <string>

#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XvfbSession.h"

// The menu's own window: its class, and neither one of its boxes nor a tooltip.
inline bool IsMenuWindow(const WindowInfo& window)
{
    return window.className == "discmenu" && !window.dialog && !window.overrideRedirect;
}

// The pointers the menu shows: the arrow over its backdrop and the hand over an item. Any
// other picture over the menu is the busy pointer of the run pause, an animated one whose
// frames differ.
struct MenuPointers {
    std::string arrow;
    std::string hand;

    bool Busy(const XvfbSession& session) const
    {
        const std::string picture = session.PointerPicture();
        return picture != hand && picture != arrow;
    }
};

// Learns them by resting the pointer on the backdrop's corner, then on the item at x, y of
// the window; leaves the pointer on the item.
inline std::optional<MenuPointers> LearnMenuPointers(const XvfbSession& session, const WindowInfo& window, int x,
                                                     int y)
{
    MenuPointers pointers;
    if (!session.HoverAt(window, 20, 20) || !WaitUntil([&] { return !session.PointerPicture().empty(); }))
        return std::nullopt;
    pointers.arrow = session.PointerPicture();
    if (!session.HoverAt(window, x, y) || !WaitUntil([&] { return session.PointerPicture() != pointers.arrow; }))
        return std::nullopt;
    pointers.hand = session.PointerPicture();
    return pointers;
}
