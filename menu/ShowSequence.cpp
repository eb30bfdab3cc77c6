#include "menu/Main.h"

// The show sequence runs once, when the window is first made visible and before it is on
// the screen. A failure in a step ends it there; the platform shows it in the error box
// and the window comes up with whatever the steps before had set.
void TFormPreinstaller::FormShow(TObject*)
{
    LoadSettings();
    TimerRunPause->SetInterval(static_cast<unsigned>(RunDelay));
    LabelCopyright->SetCaption(CopyrightText);
    LabelCopyright->Font().SetColor(CRColor);
    LabelTextColor->Font().SetColor(TextColor);
    LabelHLColor->Font().SetColor(TextHigh);
    ApplyLayout();
    ResetHighlight();
    LoadArtwork();
    ShowPage();
}
