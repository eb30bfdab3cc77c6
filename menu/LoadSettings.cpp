#include "menu/Main.h"

#include <cstdio>

#include "platform/controls/TApplication.h"
#include "platform/system/Files.h"
#include "platform/system/SysUtils.h"
#include "settings/ColorValue.h"
#include "settings/ProfileFile.h"

namespace {

// The settings file of the current directory, joined with exactly one separator.
std::string SettingsPath()
{
    std::string directory = GetCurrentDir();
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return ResolvePath(directory + "autorun.inf");
}

}  // namespace

void TFormPreinstaller::LoadSettings()
{
    ItemLabels = {LabelActionOne, LabelActionTwo, LabelActionThree, LabelActionFour, LabelActionFive};
    ItemImages = {ImageActionOne, ImageActionTwo, ImageActionThree, ImageActionFour, ImageActionFive};

    const settings::ProfileFile profile = settings::ProfileFile::Load(SettingsPath());
    // Each read delivers what a 64-byte buffer holds; an empty value counts as absent.
    auto read = [&](const char* section, const std::string& key, auto&& store) {
        const std::string value = profile.Read(section, key);
        if (!value.empty())
            store(value);
    };
    auto readInteger = [&](const char* key, std::int32_t& field) {
        read("ZVK-Layout", key, [&](const std::string& value) { field = StrToInt(value); });
    };

    read("ZVK-Product", "CopyrightYears",
         [&](const std::string& value) { CopyrightText = "Copyright \u00A9 " + value + ". All rights reserved."; });
    read("ZVK-Product", "Title", [&](const std::string& value) {
        Application->SetTitle(value);
        SetCaption(value);
    });
    read("ZVK-Layout", "ThruButton", [&](const std::string& value) { ThruButton = StrToInt(value) != 0; });
    read("ZVK-Layout", "TextColor", [&](const std::string& value) {
        TextColor = ColorFromSetting(value);
        CRColor = TextColor;
    });
    read("ZVK-Layout", "CRColor", [&](const std::string& value) { CRColor = ColorFromSetting(value); });
    read("ZVK-Layout", "TextHigh", [&](const std::string& value) { TextHigh = ColorFromSetting(value); });
    read("ZVK-Layout", "ButtonUp", [&](const std::string& value) { ButtonUpFile = value; });
    read("ZVK-Layout", "ButtonGlow", [&](const std::string& value) { ButtonGlowFile = value; });
    const int depth = Application->GetBackend().ColorDepth();
    read("ZVK-Layout", depth > 0 && depth < 8 ? "BackdropLowRes" : "Backdrop",
         [&](const std::string& value) { BackdropFile = value; });
    readInteger("GroupOneTop", GroupOneTop);
    readInteger("GroupOneLeft", GroupOneLeft);
    readInteger("GroupTwoTop", GroupTwoTop);
    readInteger("GroupTwoLeft", GroupTwoLeft);
    readInteger("CRTop", CRTop);
    readInteger("CRLeft", CRLeft);
    readInteger("RunDelay", RunDelay);

    for (int page = 0; page < PageCount; ++page) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            char key[32];
            std::snprintf(key, sizeof key, "Item[%u][%u].", static_cast<unsigned>(slot), static_cast<unsigned>(page));
            const std::string prefix = key;
            MenuActions& entry = MenuEntries[slot][page];
            const std::string caption = profile.Read("ZVK-Menu", prefix + "Caption");
            if (caption.empty())
                continue;
            entry.Caption = caption;
            read("ZVK-Menu", prefix + "Command", [&](const std::string& value) { entry.Command = value; });
            read("ZVK-Menu", prefix + "Hint", [&](const std::string& value) { entry.Hint = value; });
        }
    }
}
