#include "menu/Main.h"

#include "platform/controls/TApplication.h"
#include "platform/system/Exception.h"
#include "presentation/MediumSnapshot.h"

void TFormPreinstaller::LoadSettings()
{
    if (!medium_)
        return;
    // The snapshot's values already stop where a failing integer stopped the reading: the
    // fields before it set, those after it at their defaults.
    Settings = medium_->values;
    // The title is read before any integer, so it takes effect even when one fails.
    if (Settings.Title) {
        Application()->SetTitle(*Settings.Title);
        SetCaption(*Settings.Title);
    }
    if (medium_->reading.failure)
        throw EConvertError(medium_->reading.failure->message);
}
