#include "tools/MenuProbe.h"

#include "app/Startup.h"
#include "platform/system/Files.h"

MenuProbe::MenuProbe(int colorDepth) : backend_(MonitorGeometry{0, 0, 1024, 768}, colorDepth), application_(backend_)
{
    RunMenu(application_, backend_);
}

MenuProbe::~MenuProbe()
{
    FormPreinstaller = nullptr;
}

std::optional<std::string> MenuProbe::SettingsFileName() const
{
    const std::string path = ResolvePath("autorun.inf");
    if (!FileExists(path))
        return std::nullopt;
    return path.substr(path.find_last_of('/') + 1);
}

std::optional<std::string> MenuProbe::StartupError() const
{
    for (const auto& box : backend_.Boxes()) {
        if (box.icon == MessageIcon::Error)
            return box.text;
    }
    return std::nullopt;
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
