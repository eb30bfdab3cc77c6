#include "menu/Main.h"

#include "platform/controls/TApplication.h"

TFormPreinstaller::TFormPreinstaller(TComponent* owner) : TForm(owner)
{
    CreateComponents();
    // The fields start with the settings' built-in defaults, PageIndex at page 0, and
    // MenuEntries with all 40 entries empty.
}

TFormPreinstaller::~TFormPreinstaller() = default;

TFormPreinstaller& MenuForm(TApplication& application)
{
    return static_cast<TFormPreinstaller&>(*application.MainForm());
}
