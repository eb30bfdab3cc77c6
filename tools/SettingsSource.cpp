/*
 * Turns the reads recorded in a loaded medium into a table of items, built once in the
 * constructor. Reads carrying an item fill the table, while ReadOf searches those carrying a
 * setting.
 */
#include "tools/SettingsSource.h"

SettingsSource::SettingsSource(const presentation::MediumSnapshot& medium)
    : medium_(medium), sections_(medium.profile, medium.language.value_or(""))
{
    for (const settings::SettingRead& read : medium_.reading.reads) {
        if (!read.item)
            continue;
        if (read.item->destination == &MenuActions::Caption) {
            items_.push_back(ItemSource{read.slot, read.page, read.value, {}, read.entry->line, 0, read.entry->key,
                                        settings::ItemKey(read.slot, read.page, "Command")});
        } else if (read.item->destination == &MenuActions::Command) {
            // A Command read must follow its item's Caption, since it goes to the item added last.
            ItemSource& item = items_.back();
            item.command = read.value;
            item.commandLine = read.entry->line;
            item.commandKey = read.entry->key;
        }
    }
    for (ItemSource& item : items_) {
        for (const presentation::ItemLoad& load : medium_.items) {
            // The pointer leads into the snapshot, which must outlive this object.
            if (load.slot == item.slot && load.page == item.page && load.plan)
                item.plan = &*load.plan;
        }
    }
}

const settings::SettingRead* SettingsSource::ReadOf(std::string_view key) const
{
    for (const settings::SettingRead& read : medium_.reading.reads) {
        if (read.setting && read.setting->key == key)
            return &read;
    }
    return nullptr;
}
