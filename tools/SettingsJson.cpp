#include "tools/SettingsJson.h"

#include <json-glib/json-glib.h>

#include <cstdio>

#include "tools/MenuProbe.h"

namespace {

void AddText(JsonBuilder* builder, const char* name, const std::optional<std::string>& text)
{
    json_builder_set_member_name(builder, name);
    if (text)
        json_builder_add_string_value(builder, text->c_str());
    else
        json_builder_add_null_value(builder);
}

void AddColor(JsonBuilder* builder, const char* name, TColor color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    AddText(builder, name, std::string(text));
}

void AddNumber(JsonBuilder* builder, const char* name, std::int64_t value)
{
    json_builder_set_member_name(builder, name);
    json_builder_add_int_value(builder, value);
}

}  // namespace

std::string SettingsJson(MenuProbe& probe, int colorDepth)
{
    const TFormPreinstaller& form = probe.Form();
    JsonBuilder* builder = json_builder_new();
    json_builder_begin_object(builder);
    AddText(builder, "file", probe.SettingsFileName());
    AddText(builder, "error", probe.StartupError());
    const std::string& title = probe.App().Title();
    AddText(builder, "title", title.empty() ? std::nullopt : std::optional<std::string>(title));
    AddText(builder, "copyright", form.CopyrightText);
    json_builder_set_member_name(builder, "thruButton");
    json_builder_add_boolean_value(builder, form.ThruButton);
    AddColor(builder, "textColor", form.TextColor);
    AddColor(builder, "crColor", form.CRColor);
    AddColor(builder, "textHigh", form.TextHigh);
    AddText(builder, "buttonUp", form.ButtonUpFile);
    AddText(builder, "buttonGlow", form.ButtonGlowFile);
    AddText(builder, "backdrop", form.BackdropFile);
    AddNumber(builder, "groupOneTop", form.GroupOneTop);
    AddNumber(builder, "groupOneLeft", form.GroupOneLeft);
    AddNumber(builder, "groupTwoTop", form.GroupTwoTop);
    AddNumber(builder, "groupTwoLeft", form.GroupTwoLeft);
    AddNumber(builder, "crTop", form.CRTop);
    AddNumber(builder, "crLeft", form.CRLeft);
    AddNumber(builder, "runDelay", form.RunDelay);
    AddNumber(builder, "depth", colorDepth);
    json_builder_set_member_name(builder, "menu");
    json_builder_begin_array(builder);
    for (int page = 0; page < PageCount; ++page) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            const MenuActions& entry = form.MenuEntries[slot][page];
            if (entry.Caption.empty())
                continue;
            json_builder_begin_object(builder);
            AddNumber(builder, "slot", slot);
            AddNumber(builder, "page", page);
            AddText(builder, "caption", entry.Caption);
            AddText(builder, "command", entry.Command);
            AddText(builder, "hint", entry.Hint);
            json_builder_end_object(builder);
        }
    }
    json_builder_end_array(builder);
    json_builder_end_object(builder);

    JsonGenerator* generator = json_generator_new();
    JsonNode* root = json_builder_get_root(builder);
    json_generator_set_root(generator, root);
    json_generator_set_pretty(generator, TRUE);
    gchar* text = json_generator_to_data(generator, nullptr);
    std::string json = text;
    g_free(text);
    json_node_unref(root);
    g_object_unref(generator);
    g_object_unref(builder);
    return json;
}
