/*
 * Runs the menu on a headless 1024x768 screen and drives its form by page selection and pointer
 * moves.
 */
#include "tools/MenuProbe.h"

#include "app/Startup.h"

MenuProbe::MenuProbe(int colorDepth) : backend_(MonitorGeometry{0, 0, 1024, 768}, colorDepth), application_(backend_)
{
    RunMenu(application_, backend_);
}

MenuProbe::~MenuProbe()
{
    // Form() dereferences this pointer, so it must not be called from here on.
    FormPreinstaller = nullptr;
}

void MenuProbe::Preview(int page, std::optional<int> hoverSlot)
{
    TFormPreinstaller& form = Form();
    form.SelectPage(page);
    if (!hoverSlot)
        return;
    const TRect box = form.ItemImages[*hoverSlot]->WindowRect();
    backend_.MoveMouse((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}
