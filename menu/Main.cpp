#include "menu/Main.h"

TFormPreinstaller* FormPreinstaller = nullptr;

TFormPreinstaller::TFormPreinstaller(TComponent* owner) : TForm(owner)
{
    CreateComponents();
    ButtonUpFile.clear();
    ButtonGlowFile.clear();
    BackdropFile.clear();
    CopyrightText.clear();
    TextColor = clAqua;
    TextHigh = clWhite;
    CRColor = clAqua;
    ThruButton = false;
    GroupOneTop = -1;
    GroupOneLeft = -1;
    GroupTwoTop = -1;
    GroupTwoLeft = -1;
    CRTop = -1;
    CRLeft = -1;
    RunDelay = 3000;
    PageIndex = 0;
    // MenuEntries starts with all 40 entries empty.
}

TFormPreinstaller::~TFormPreinstaller() = default;
