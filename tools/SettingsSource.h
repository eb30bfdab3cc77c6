#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/MenuSettings.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsReader.h"

// One item of the menu table as the settings file writes it: a slot and page whose
// Caption the menu reads, with the lines its keys stand on (0 for a key that is absent).
struct ItemSource {
    int slot = 0;
    int page = 0;
    std::string caption;
    std::string command;
    int captionLine = 0;
    int commandLine = 0;
    std::string captionKey;  // as written in the file
    std::string commandKey;  // as written, or the name the menu reads when it is absent
};

// The settings file of the current directory as the menu reads it on a display of a
// given depth: the values, the keys it read with the lines and names as written that the
// lint reports on, and the integer that stopped it.
class SettingsSource {
public:
    explicit SettingsSource(int colorDepth);
    SettingsSource(const SettingsSource&) = delete;
    SettingsSource& operator=(const SettingsSource&) = delete;

    // The file's name as found in the folder (AUTORUN.INF, autorun.inf, ...), if any.
    const std::optional<std::string>& FileName() const { return fileName_; }
    // The name findings are reported under.
    std::string ReportName() const { return fileName_.value_or("autorun.inf"); }

    const settings::ProfileFile& Profile() const { return profile_; }
    const MenuSettings& Values() const { return values_; }
    const settings::SettingsReading& Reading() const { return reading_; }

    // The entry the menu would read for a key, or null. An entry whose value is empty
    // still counts as absent for the menu.
    const settings::ProfileEntry* Entry(std::string_view section, std::string_view key) const
    {
        return profile_.Find(section, key);
    }
    // What the menu receives for a key: the value cut to 63 characters, empty when absent.
    std::string Read(std::string_view section, std::string_view key) const { return profile_.Read(section, key); }
    // The read of a key of ZVK-Product or ZVK-Layout, when the menu read it and found it
    // present; a key after a failing integer is never read.
    const settings::SettingRead* ReadOf(std::string_view key) const;

    // Every item whose Caption the menu reads, page by page and slots in order.
    const std::vector<ItemSource>& Items() const { return items_; }

private:
    std::optional<std::string> fileName_;
    settings::ProfileFile profile_;
    MenuSettings values_;
    settings::SettingsReading reading_;
    std::vector<ItemSource> items_;
};
