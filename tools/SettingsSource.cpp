#include "tools/SettingsSource.h"

#include <cstdio>

#include "menu/MenuActions.h"
#include "platform/system/CaseFolding.h"
#include "platform/system/Files.h"

std::string ItemKey(int slot, int page, std::string_view field)
{
    char key[32];
    std::snprintf(key, sizeof key, "Item[%d][%d].", slot, page);
    return key + std::string(field);
}

std::string SettingsSource::IndexName(std::string_view section, std::string_view key)
{
    return FoldCase(section) + '\n' + FoldCase(key);
}

SettingsSource::SettingsSource()
{
    const std::string path = ResolvePath("autorun.inf");
    if (FileExists(path))
        fileName_ = path.substr(path.find_last_of('/') + 1);
    profile_ = settings::ProfileFile::Load(path);

    // Only the first section of a name is read, and in it the first key of a name.
    std::unordered_map<std::string, bool> seenSections;
    for (const settings::ProfileSection& section : profile_.Sections()) {
        if (!seenSections.emplace(FoldCase(section.name), true).second)
            continue;
        for (const settings::ProfileEntry& entry : section.entries)
            readEntries_.emplace(IndexName(section.name, entry.key), &entry);
    }

    for (int page = 0; page < PageCount; ++page) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            const std::string captionKey = ItemKey(slot, page, "Caption");
            ItemSource item{slot, page, Read("ZVK-Menu", captionKey), {}, 0, 0, captionKey, ItemKey(slot, page, "Command")};
            if (item.caption.empty())
                continue;
            const settings::ProfileEntry* caption = Entry("ZVK-Menu", captionKey);
            item.captionLine = caption->line;
            item.captionKey = caption->key;
            item.command = Read("ZVK-Menu", item.commandKey);
            if (const settings::ProfileEntry* command = Entry("ZVK-Menu", item.commandKey)) {
                item.commandLine = command->line;
                item.commandKey = command->key;
            }
            items_.push_back(std::move(item));
        }
    }
}

const settings::ProfileEntry* SettingsSource::Entry(std::string_view section, std::string_view key) const
{
    const auto found = readEntries_.find(IndexName(section, key));
    return found == readEntries_.end() ? nullptr : found->second;
}
