/*
 * Writes the settings of a loaded medium as indented JSON text. The object is built up member by
 * member in one JsonBuilder, which the helpers share: first the state of the file, then the fields
 * that the settings schema lists, then the menu's items. Each helper must be called while the
 * right object is open, because a member goes into whichever one was begun last.
 */
#include "tools/SettingsJson.h"

#include <json-glib/json-glib.h>

#include <cstdio>
#include <set>

#include "platform/controls/TApplication.h"
#include "tools/NameMatch.h"
#include "tools/SettingsSource.h"

namespace {

// The member is written even when there is no text, as null, so a reader can tell a missing value
// from an empty string.
void AddText(JsonBuilder* builder, const char* name, const std::optional<std::string>& text)
{
    json_builder_set_member_name(builder, name);
    if (text)
        json_builder_add_string_value(builder, text->c_str());
    else
        json_builder_add_null_value(builder);
}

void AddNumber(JsonBuilder* builder, const char* name, std::int64_t value)
{
    json_builder_set_member_name(builder, name);
    json_builder_add_int_value(builder, value);
}

// Always eight digits: 255 becomes "0x000000FF". With the prefix and the closing null that is 11
// characters, which fit the buffer.
std::string Hex(TColor color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    return text;
}

// One member per field the schema fills, under the name its row gives; the two backdrop
// keys fill one field.
void AddFields(JsonBuilder* builder, const MenuSettings& values)
{
    // Names already written. A second row with the same name is skipped, as it would put the same
    // member into the object twice.
    std::set<std::string_view> added;
    // A row of kind FileName must point to a std::string member, or the std::get below throws.
    for (const settings::SettingKey& setting : settings::SettingKeys()) {
        if (!added.insert(setting.reportName).second)
            continue;
        // json-glib takes null-terminated strings, which a string_view does not promise, hence the
        // copy.
        const std::string name(setting.reportName);
        std::visit(
            [&](auto destination) {
                // The destination is a pointer to a member of MenuSettings, and the type of that
                // member picks the JSON form: true or false, a colour as hexadecimal text, a
                // number, or plain text. if constexpr is needed because each call compiles only
                // for its own type.
                const auto& value = values.*destination;
                using Field = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Field, bool>) {
                    json_builder_set_member_name(builder, name.c_str());
                    json_builder_add_boolean_value(builder, value);
                } else if constexpr (std::is_same_v<Field, TColor>) {
                    AddText(builder, name.c_str(), Hex(value));
                } else if constexpr (std::is_same_v<Field, std::int32_t>) {
                    AddNumber(builder, name.c_str(), value);
                } else {
                    AddText(builder, name.c_str(), value);
                }
            },
            setting.destination);
        // A file name comes with where it is found, since the menu finds names the
        // Windows way: "MENU\Back.JPG" may be menu/back.jpg.
        if (setting.kind == settings::SettingKind::FileName)
            AddText(builder, (name + "Found").c_str(),
                    FoundOnMedium(values.*std::get<std::string MenuSettings::*>(setting.destination)));
    }
}

// Items come page by page, and by slot within a page. Those without a caption are left out, so
// each object carries its own slot and page; its place in the array does not tell them.
void AddMenu(JsonBuilder* builder, const MenuSettings& values)
{
    json_builder_set_member_name(builder, "menu");
    json_builder_begin_array(builder);
    for (int page = 0; page < PageCount; ++page) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            // Slot is the first index and page the second, the other way round from the loops.
            const MenuActions& entry = values.MenuEntries[slot][page];
            if (entry.Caption.empty())
                continue;
            json_builder_begin_object(builder);
            AddNumber(builder, "slot", slot);
            AddNumber(builder, "page", page);
            AddText(builder, "caption", entry.Caption);
            AddText(builder, "command", entry.Command);
            // Null when the command names no file found on the medium.
            AddText(builder, "commandFound", FoundOnMedium(entry.Command));
            AddText(builder, "hint", entry.Hint);
            json_builder_end_object(builder);
        }
    }
    json_builder_end_array(builder);
}

}  // namespace

std::string SettingsJson(const presentation::MediumSnapshot& medium, bool& failed)
{
    const SettingsSource settings(medium);
    const auto& failure = settings.Reading().failure;
    // A failure does not cut the output short: the object is still written in full, with the
    // message under "error".
    failed = failure.has_value();
    JsonBuilder* builder = json_builder_new();
    json_builder_begin_object(builder);
    AddText(builder, "file", settings.FileName());
    AddText(builder, "fileProblem", medium.SettingsProblemText());
    AddText(builder, "language", medium.language);
    AddText(builder, "error", failure ? std::optional<std::string>(ErrorBoxText(failure->message)) : std::nullopt);
    AddFields(builder, settings.Values());
    AddNumber(builder, "depth", medium.colorDepth);
    AddMenu(builder, settings.Values());
    // The outer object has to be closed before the root is taken.
    json_builder_end_object(builder);

    JsonGenerator* generator = json_generator_new();
    // This returns a reference of our own, released by json_node_unref below. The generator and
    // the builder are separate objects, each with its own unref.
    JsonNode* root = json_builder_get_root(builder);
    json_generator_set_root(generator, root);
    json_generator_set_pretty(generator, TRUE);
    // The caller owns the returned text, so it is copied into a std::string before g_free. The
    // null argument means that the length isn't wanted.
    gchar* text = json_generator_to_data(generator, nullptr);
    std::string json = text;
    g_free(text);
    json_node_unref(root);
    g_object_unref(generator);
    g_object_unref(builder);
    return json;
}
