/*
 * Holds the tables that drive the reading: which keys exist, in what order they are read and which
 * field each one fills. The reader walks SettingKeys() and filters the rows with ReadOnDepth, then
 * walks ItemFields() with key names built by ItemKey. SplitItemKey goes the other way and takes
 * such a name apart. The tables are static, so the spans and pointers to their rows stay valid.
 */
#include "settings/SettingsSchema.h"

#include <cstdio>

#include "platform/system/CaseFolding.h"

namespace settings {

namespace {

using M = MenuSettings;
using K = SettingKind;

// Row order is reading order. CRColor must follow TextColor, which writes the same field through
// alsoColour, and the two backdrop rows share one field because their depths exclude each other.
constexpr SettingKey kSettingKeys[] = {
    {"ZVK-Product", "CopyrightYears", K::CopyrightYears, &M::CopyrightText, DisplayDepths::Any, nullptr, "copyright"},
    {"ZVK-Product", "Title", K::Text, &M::Title, DisplayDepths::Any, nullptr, "title"},
    {"ZVK-Layout", "ThruButton", K::Flag, &M::ThruButton, DisplayDepths::Any, nullptr, "thruButton"},
    {"ZVK-Layout", "TextColor", K::Colour, &M::TextColor, DisplayDepths::Any, &M::CRColor, "textColor"},
    {"ZVK-Layout", "CRColor", K::Colour, &M::CRColor, DisplayDepths::Any, nullptr, "crColor"},
    {"ZVK-Layout", "TextHigh", K::Colour, &M::TextHigh, DisplayDepths::Any, nullptr, "textHigh"},
    {"ZVK-Layout", "ButtonUp", K::FileName, &M::ButtonUpFile, DisplayDepths::Any, nullptr, "buttonUp"},
    {"ZVK-Layout", "ButtonGlow", K::FileName, &M::ButtonGlowFile, DisplayDepths::Any, nullptr, "buttonGlow"},
    {"ZVK-Layout", "Backdrop", K::FileName, &M::BackdropFile, DisplayDepths::FullColour, nullptr, "backdrop"},
    {"ZVK-Layout", "BackdropLowRes", K::FileName, &M::BackdropFile, DisplayDepths::LowColour, nullptr, "backdrop"},
    {"ZVK-Layout", "GroupOneTop", K::Integer, &M::GroupOneTop, DisplayDepths::Any, nullptr, "groupOneTop"},
    {"ZVK-Layout", "GroupOneLeft", K::Integer, &M::GroupOneLeft, DisplayDepths::Any, nullptr, "groupOneLeft"},
    {"ZVK-Layout", "GroupTwoTop", K::Integer, &M::GroupTwoTop, DisplayDepths::Any, nullptr, "groupTwoTop"},
    {"ZVK-Layout", "GroupTwoLeft", K::Integer, &M::GroupTwoLeft, DisplayDepths::Any, nullptr, "groupTwoLeft"},
    {"ZVK-Layout", "CRTop", K::Integer, &M::CRTop, DisplayDepths::Any, nullptr, "crTop"},
    {"ZVK-Layout", "CRLeft", K::Integer, &M::CRLeft, DisplayDepths::Any, nullptr, "crLeft"},
    {"ZVK-Layout", "RunDelay", K::Integer, &M::RunDelay, DisplayDepths::Any, nullptr, "runDelay"},
};

constexpr std::string_view kSections[] = {"ZVK-Product", "ZVK-Layout", kMenuSection};

// Caption stays first and is the one row that needs no caption: its absence ends the reading of
// the item.
constexpr ItemField kItemFields[] = {
    {"Caption", &MenuActions::Caption, false},
    {"Command", &MenuActions::Command, true},
    {"Hint", &MenuActions::Hint, true},
};

}  // namespace

std::span<const SettingKey> SettingKeys()
{
    return kSettingKeys;
}

std::span<const std::string_view> SettingSections()
{
    return kSections;
}

bool ReadOnDepth(DisplayDepths depths, int colorDepth)
{
    // Displays of 1 to 7 bits per pixel take the low-colour backdrop; an unknown depth (0)
    // counts as a full-colour one.
    const bool lowColour = colorDepth > 0 && colorDepth < 8;
    // At 4 bits per pixel lowColour is true, so a LowColour row is read and a FullColour row is
    // not; at 24 it is the reverse.
    return depths == DisplayDepths::Any || (depths == DisplayDepths::LowColour) == lowColour;
}

std::span<const ItemField> ItemFields()
{
    return kItemFields;
}

std::string ItemKey(int slot, int page, std::string_view field)
{
    // Two ten-digit numbers make 29 characters and the terminator, so the prefix fits for any int,
    // even a negative one cast to unsigned.
    char key[32];
    std::snprintf(key, sizeof key, "Item[%u][%u].", static_cast<unsigned>(slot), static_cast<unsigned>(page));
    return key + std::string(field);
}

// Checks only the brackets and the dot: the parts may be empty or not numeric, and "Item[][x]."
// splits into "", "x" and "". They are views into the key and must not outlive its text.
std::optional<ItemKeyParts> SplitItemKey(std::string_view key)
{
    if (FoldCase(key.substr(0, 5)) != "item[")
        return std::nullopt;
    const std::size_t slotEnd = key.find(']', 5);
    if (slotEnd == std::string_view::npos || slotEnd + 1 >= key.size() || key[slotEnd + 1] != '[')
        return std::nullopt;
    const std::size_t pageEnd = key.find(']', slotEnd + 2);
    if (pageEnd == std::string_view::npos || pageEnd + 1 >= key.size() || key[pageEnd + 1] != '.')
        return std::nullopt;
    // In "Item[3][0].Caption" slotEnd is 6 and pageEnd is 9, which gives "3", "0" and "Caption".
    return ItemKeyParts{key.substr(5, slotEnd - 5), key.substr(slotEnd + 2, pageEnd - slotEnd - 2),
                        key.substr(pageEnd + 2)};
}

}  // namespace settings
