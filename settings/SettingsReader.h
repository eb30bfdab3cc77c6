#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/MenuSettings.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsSchema.h"

namespace settings {

class LanguageSections;

// One key the menu read and found present: a row of SettingKeys(), or a key of the menu
// table (`item` set, with its slot and page).
struct SettingRead {
    const SettingKey* setting = nullptr;
    const ItemField* item = nullptr;
    int slot = 0;
    int page = 0;
    const ProfileEntry* entry = nullptr;  // where the file writes it
    std::string value;                    // what the menu receives: at most 63 characters
};

// The integer that stopped the reading.
struct SettingsFailure {
    SettingRead read;
    std::string message;  // the conversion's own: "'3 s' is not a valid integer value"
};

struct SettingsReading {
    std::vector<SettingRead> reads;  // in the order they were read
    std::optional<SettingsFailure> failure;
};

// Reads the settings the way the menu does, in its order, over what `settings` holds: an
// absent key leaves its field alone, and a failing integer keeps its field and ends the
// reading there, so later fields keep what they had. Needs no window: the colour depth is
// the display's, in bits per pixel. The sections read are the base sections overridden by
// those of one language (none: the base sections alone): a key is read where the language
// section gives it, so a failing integer there stops the reading as one in the base section
// does.
SettingsReading ReadSettings(const LanguageSections& sections, int colorDepth, MenuSettings& settings);

}  // namespace settings
