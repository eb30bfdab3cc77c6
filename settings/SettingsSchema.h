#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/MenuSettings.h"

namespace settings {

enum class SettingKind {
    Text,
    FileName,        // text naming a file on the medium, written the Windows way
    CopyrightYears,  // text, shown inside the copyright sentence
    Flag,            // an integer: 0 is false, any other number true
    Colour,          // hexadecimal BBGGRR, never an error
    Integer,         // the integer syntax; anything else stops the reading
};

// The displays a key is read on: the two backdrops are alternatives at one point of the
// reading, chosen by the colour depth, with no fallback to the other.
enum class DisplayDepths { Any, LowColour, FullColour };

using SettingDestination = std::variant<std::optional<std::string> MenuSettings::*, std::string MenuSettings::*,
                                        bool MenuSettings::*, TColor MenuSettings::*, std::int32_t MenuSettings::*>;

// One key of ZVK-Product or ZVK-Layout.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    SettingKind kind;
    SettingDestination destination;
    DisplayDepths depths = DisplayDepths::Any;
    // A second colour the key gives: TextColor colours the copyright line too, unless a
    // CRColor read after it says otherwise.
    TColor MenuSettings::*alsoColour = nullptr;
    std::string_view reportName = {};  // its member in the JSON report
};

// The keys before the menu table, in the order the menu reads them: a failing integer
// stops the reading at its row, so every row after it and the whole menu table keep
// their defaults.
std::span<const SettingKey> SettingKeys();

inline constexpr std::string_view kMenuSection = "ZVK-Menu";

// Every section the menu reads, in file order of a well-made autorun.inf.
std::span<const std::string_view> SettingSections();

// Whether a key of these depths is read on a display of `colorDepth` bits per pixel.
bool ReadOnDepth(DisplayDepths depths, int colorDepth);

// One of the three keys of an item, "Item[slot][page].<name>". The Caption comes first:
// the Command and the Hint are read only for an item whose Caption is present.
struct ItemField {
    std::string_view name;
    std::string MenuActions::*destination;
    bool needsCaption;
};

std::span<const ItemField> ItemFields();

// The name of an item's key, the slot in the first brackets, the page in the second, both
// in decimal without leading zeros.
std::string ItemKey(int slot, int page, std::string_view field);

// A key of the shape "Item[<slot>][<page>].<field>" (compared without regard to case),
// its parts as written.
struct ItemKeyParts {
    std::string_view slot;
    std::string_view page;
    std::string_view field;
};
std::optional<ItemKeyParts> SplitItemKey(std::string_view key);

}  // namespace settings
