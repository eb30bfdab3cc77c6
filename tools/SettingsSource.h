#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/ProfileFile.h"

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

// The settings file of the current directory as the menu reads it, with the lines and
// the keys as written that the lint reports on.
class SettingsSource {
public:
    SettingsSource();
    SettingsSource(const SettingsSource&) = delete;
    SettingsSource& operator=(const SettingsSource&) = delete;

    // The file's name as found in the folder (AUTORUN.INF, autorun.inf, ...), if any.
    const std::optional<std::string>& FileName() const { return fileName_; }
    // The name findings are reported under.
    std::string ReportName() const { return fileName_.value_or("autorun.inf"); }

    const settings::ProfileFile& Profile() const { return profile_; }

    // The entry the menu reads for a key, the first of its name in the first section of its
    // name, or null. An entry whose value is empty still counts as absent for the menu.
    const settings::ProfileEntry* Entry(std::string_view section, std::string_view key) const;
    // What the menu receives for a key: the value cut to 63 characters, empty when absent.
    std::string Read(std::string_view section, std::string_view key) const { return profile_.Read(section, key); }

    // Every item whose Caption the menu reads, page by page and slots in order.
    const std::vector<ItemSource>& Items() const { return items_; }

private:
    static std::string IndexName(std::string_view section, std::string_view key);

    std::optional<std::string> fileName_;
    settings::ProfileFile profile_;
    std::unordered_map<std::string, const settings::ProfileEntry*> readEntries_;
    std::vector<ItemSource> items_;
};

// The key names the menu reads for an item: "Item[slot][page].Caption" and so on.
std::string ItemKey(int slot, int page, std::string_view field);
