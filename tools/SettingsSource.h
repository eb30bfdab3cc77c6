#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/MediumSnapshot.h"
#include "settings/MenuLanguage.h"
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
    const CommandPlan* plan = nullptr;  // what a click would start, as loaded; null for the menu's own
};

// The settings file of a loaded medium as the lint reports on it: the values, the keys the
// menu read with the lines and names as written, and the integer that stopped it.
class SettingsSource {
public:
    explicit SettingsSource(const presentation::MediumSnapshot& medium);
    SettingsSource(const SettingsSource&) = delete;
    SettingsSource& operator=(const SettingsSource&) = delete;

    // The file's name as found in the folder (AUTORUN.INF, autorun.inf, ...), if any.
    const std::optional<std::string>& FileName() const { return medium_.settingsFileName; }
    // The name findings are reported under.
    std::string ReportName() const { return medium_.settingsFileName.value_or("autorun.inf"); }

    const presentation::MediumSnapshot& Medium() const { return medium_; }
    const settings::ProfileFile& Profile() const { return medium_.profile; }
    const MenuSettings& Values() const { return medium_.values; }
    const settings::SettingsReading& Reading() const { return medium_.reading; }

    // The entry the menu would read for a key, in the sections of the medium's language
    // over the base section, or null. An entry whose value is empty still counts as absent
    // for the menu.
    const settings::ProfileEntry* Entry(std::string_view section, std::string_view key) const
    {
        return sections_.Find(section, key);
    }
    // What the menu receives for a key: the value cut to 63 characters, empty when absent.
    std::string Read(std::string_view section, std::string_view key) const { return sections_.Read(section, key); }
    // The read of a key of ZVK-Product or ZVK-Layout, when the menu read it and found it
    // present; a key after a failing integer is never read.
    const settings::SettingRead* ReadOf(std::string_view key) const;

    // Every item whose Caption the menu reads, page by page and slots in order.
    const std::vector<ItemSource>& Items() const { return items_; }

private:
    const presentation::MediumSnapshot& medium_;
    settings::LanguageSections sections_;
    std::vector<ItemSource> items_;
};
