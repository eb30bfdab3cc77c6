/*
 * Fills the menu's settings in two passes, first the rows of SettingKeys(), then the item table,
 * and records each key found. Present fetches an entry and cuts its value, and for the first pass
 * Store converts that value by the row's kind. A conversion error in the first pass returns at
 * once, so the item table is then not read at all.
 */
#include "settings/SettingsReader.h"

#include "platform/system/SysUtils.h"
#include "settings/ColorValue.h"
#include "settings/MenuLanguage.h"

namespace settings {

namespace {

// The reads of one kind of value; each stores into the destination its row names.
void Store(const SettingKey& setting, const std::string& value, MenuSettings& settings)
{
    switch (setting.kind) {
    case SettingKind::Text:
    case SettingKind::FileName:
        // The lambda is compiled for every alternative of the variant, so the type test keeps the
        // string assignment out of the bool and integer versions, where it would not compile.
        std::visit(
            [&](auto destination) {
                using Field = std::remove_reference_t<decltype(settings.*destination)>;
                if constexpr (std::is_same_v<Field, std::string> || std::is_same_v<Field, std::optional<std::string>>)
                    settings.*destination = value;
            },
            setting.destination);
        return;
    case SettingKind::CopyrightYears:
        // The row's kind must match its destination's type here and in the cases below: std::get
        // throws std::bad_variant_access otherwise.
        settings.*std::get<std::string MenuSettings::*>(setting.destination) =
            "Copyright \u00A9 " + value + ". All rights reserved.";
        return;
    case SettingKind::Flag:
        // A flag uses the integer conversion too, so "2" gives true and "yes" stops the reading.
        settings.*std::get<bool MenuSettings::*>(setting.destination) = StrToInt(value) != 0;
        return;
    case SettingKind::Colour:
        settings.*std::get<TColor MenuSettings::*>(setting.destination) = ColorFromSetting(value);
        // TextColor fills CRColor as well; this holds only because the CRColor row comes later and
        // can overwrite it.
        if (setting.alsoColour)
            settings.*setting.alsoColour = ColorFromSetting(value);
        return;
    case SettingKind::Integer:
        settings.*std::get<std::int32_t MenuSettings::*>(setting.destination) = StrToInt(value);
        return;
    }
}

// The entry the menu reads for a key, with what a 64-byte buffer delivers of it; an
// empty value counts as absent.
std::optional<SettingRead> Present(const LanguageSections& sections, std::string_view section, const std::string& key)
{
    const ProfileEntry* entry = sections.Find(section, key);
    if (!entry || entry->value.empty())
        return std::nullopt;
    SettingRead read;
    read.entry = entry;
    read.value = ProfileFile::Delivered(*entry);
    return read;
}

}  // namespace

SettingsReading ReadSettings(const LanguageSections& sections, int colorDepth, MenuSettings& settings)
{
    SettingsReading reading;
    for (const SettingKey& setting : SettingKeys()) {
        if (!ReadOnDepth(setting.depths, colorDepth))
            continue;
        auto read = Present(sections, setting.section, std::string(setting.key));
        if (!read)
            continue;
        read->setting = &setting;
        try {
            Store(setting, read->value, settings);
        } catch (const EConvertError& failure) {
            // The failing key goes into the failure alone; the reads before it stay in the list.
            reading.failure = SettingsFailure{*read, failure.Message()};
            return reading;
        }
        reading.reads.push_back(std::move(*read));
    }

    for (int page = 0; page < PageCount; ++page) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            MenuActions& entry = settings.MenuEntries[slot][page];
            for (const ItemField& field : ItemFields()) {
                auto read = Present(sections, kMenuSection, ItemKey(slot, page, field.name));
                // Without its Caption nothing else of the item is read.
                if (!read && !field.needsCaption)
                    break;
                // A missing Command or Hint skips just that field.
                if (!read)
                    continue;
                entry.*field.destination = read->value;
                read->item = &field;
                read->slot = slot;
                read->page = page;
                reading.reads.push_back(std::move(*read));
            }
        }
    }
    return reading;
}

}  // namespace settings
