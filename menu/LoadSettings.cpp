#include "menu/Main.h"

#include "platform/controls/TApplication.h"
#include "platform/system/Exception.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsReader.h"

void TFormPreinstaller::LoadSettings()
{
    ItemLabels = {LabelActionOne, LabelActionTwo, LabelActionThree, LabelActionFour, LabelActionFive};
    ItemImages = {ImageActionOne, ImageActionTwo, ImageActionThree, ImageActionFour, ImageActionFive};

    const settings::ProfileFile profile = settings::ProfileFile::Load(settings::SettingsFilePath());
    const settings::SettingsReading reading =
        settings::ReadSettings(profile, Application->GetBackend().ColorDepth(), *this);
    // The title is read before any integer, so it takes effect even when one fails.
    if (Title) {
        Application->SetTitle(*Title);
        SetCaption(*Title);
    }
    if (reading.failure)
        throw EConvertError(reading.failure->message);
}
