#include "tools/MenuPreview.h"

#include "app/Startup.h"
#include "presentation/MediumSnapshot.h"

MenuPreview::MenuPreview(const presentation::MediumSnapshot& medium)
    : backend_(MonitorGeometry{0, 0, 1024, 768}, medium.colorDepth), application_(backend_)
{
    RunMenu(application_, backend_, medium);
}

MenuPreview::~MenuPreview() = default;

void MenuPreview::Show(int page, std::optional<int> hoverSlot)
{
    TFormPreinstaller& form = Form();
    // The pointer leaves and comes back over the backdrop, which takes any highlight away,
    // as on a menu just started.
    backend_.LeaveWindow();
    form.ImageBackgroundMouseMove(form.ImageBackground, {}, 0, 0);
    form.SelectPage(page);
    if (!hoverSlot)
        return;
    const TRect box = form.ItemImages[*hoverSlot]->WindowRect();
    backend_.MoveMouse((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}
