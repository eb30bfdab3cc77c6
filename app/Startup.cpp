#include "app/Startup.h"

#include <cstdint>
#include <vector>

#include "app/ApplicationIcon.h"
#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/system/Files.h"
#include "presentation/MediumSnapshot.h"

namespace {

constexpr int kIconSize = 48;

// Start-up up to the event loop: the application with an empty title and its icon, then the
// menu window, created hidden.
void CreateMenuWindow(TApplication& application, OpenAction& openAction, const presentation::MediumSnapshot& medium)
{
    application.Initialize();
    // Until the settings name a title, boxes and the taskbar show none, not a file name.
    application.SetTitle("");
    // Drawn once for every menu a process shows: the tool and the tests show many.
    static const std::vector<std::uint32_t> icon = ApplicationIconPixels(kIconSize);
    application.SetIcon(kIconSize, icon);
    TFormPreinstaller* form = nullptr;
    application.CreateForm(form);
    form->SetOpenAction(openAction);
    form->SetMedium(medium);
}

}  // namespace

void RunMenu(TApplication& application, OpenAction& openAction, const presentation::MediumSnapshot& medium)
{
    try {
        CreateMenuWindow(application, openAction, medium);
        application.Run();
    } catch (const Exception& failure) {
        application.ShowException(failure.Message());
    } catch (const std::exception& failure) {
        application.ShowException(failure.what());
    }
}

int RunProgram(Backend& backend, OpenAction& openAction)
{
    // The menu is started in the medium's root folder.
    const presentation::MediumSnapshot medium =
        presentation::LoadMedium(GetCurrentDir(), backend.ColorDepth(), presentation::LoadPurpose::Menu);
    TApplication application(backend);
    RunMenu(application, openAction, medium);
    return 0;
}
