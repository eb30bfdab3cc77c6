#pragma once

#include "tests/e2e/XvfbSession.h"

// The menu's own window: its class, and neither one of its boxes nor a tooltip.
inline bool IsMenuWindow(const WindowInfo& window)
{
    return window.className == "discmenu" && !window.dialog && !window.overrideRedirect;
}
