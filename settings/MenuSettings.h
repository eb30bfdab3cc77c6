#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/TColor.h"
#include "settings/MenuTable.h"

// What the settings give the menu, with the values it has before any are read: the
// menu's fields are these, and the authoring tool reads them without a window.
struct MenuSettings {
    std::optional<std::string> Title;  // set only by a Title the file gives
    std::string ButtonUpFile;
    std::string ButtonGlowFile;
    std::string BackdropFile;
    std::string CopyrightText;
    TColor TextColor = clAqua;
    TColor TextHigh = clWhite;
    TColor CRColor = clAqua;
    bool ThruButton = false;
    // A negative position leaves the designed one.
    std::int32_t GroupOneTop = -1;
    std::int32_t GroupOneLeft = -1;
    std::int32_t GroupTwoTop = -1;
    std::int32_t GroupTwoLeft = -1;
    std::int32_t CRTop = -1;
    std::int32_t CRLeft = -1;
    std::int32_t RunDelay = 3000;
    MenuActions MenuEntries[SlotCount][PageCount];
};
