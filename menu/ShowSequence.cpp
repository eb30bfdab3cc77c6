#include "menu/Main.h"

// The show sequence runs once, when the window is first made visible and before it is on
// the screen, and applies the medium as it was loaded. A failure in a step ends it there;
// the platform shows it in the error box and the window comes up with whatever the steps
// before had set.
void TFormPreinstaller::FormShow(TObject*)
{
    LoadSettings();
    TimerRunPause->SetInterval(static_cast<unsigned>(Settings.RunDelay));
    LabelCopyright->SetCaption(Settings.CopyrightText);
    LabelCopyright->Font().SetColor(Settings.CRColor);
    LabelTextColor->Font().SetColor(Settings.TextColor);
    LabelHLColor->Font().SetColor(Settings.TextHigh);
    ApplyLayout();
    ResetHighlight();
    LoadArtwork();
    ShowPage();
}
