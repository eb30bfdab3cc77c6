#include "tools/SettingsSource.h"

#include "settings/SettingsFile.h"

SettingsSource::SettingsSource(int colorDepth)
    : fileName_(settings::SettingsFileName()), profile_(settings::ProfileFile::Load(settings::SettingsFilePath()))
{
    reading_ = settings::ReadSettings(profile_, colorDepth, values_);
    for (const settings::SettingRead& read : reading_.reads) {
        if (!read.item)
            continue;
        if (read.item->destination == &MenuActions::Caption) {
            items_.push_back(ItemSource{read.slot, read.page, read.value, {}, read.entry->line, 0, read.entry->key,
                                        settings::ItemKey(read.slot, read.page, "Command")});
        } else if (read.item->destination == &MenuActions::Command) {
            ItemSource& item = items_.back();
            item.command = read.value;
            item.commandLine = read.entry->line;
            item.commandKey = read.entry->key;
        }
    }
}

const settings::SettingRead* SettingsSource::ReadOf(std::string_view key) const
{
    for (const settings::SettingRead& read : reading_.reads) {
        if (read.setting && read.setting->key == key)
            return &read;
    }
    return nullptr;
}
