#include "app/Startup.h"

#include "app/ApplicationIcon.h"
#include "menu/Main.h"
#include "platform/controls/TApplication.h"

namespace {

constexpr int kIconSize = 48;

// Start-up up to the event loop: the application with an empty title and its icon, then the
// menu window, created hidden.
void CreateMenuWindow(TApplication& application, OpenAction& openAction)
{
    application.Initialize();
    // Until the settings name a title, boxes and the taskbar show none, not a file name.
    application.SetTitle("");
    application.SetIcon(kIconSize, ApplicationIconPixels(kIconSize));
    application.CreateForm(FormPreinstaller);
    FormPreinstaller->SetOpenAction(openAction);
}

}  // namespace

void RunMenu(TApplication& application, OpenAction& openAction)
{
    try {
        CreateMenuWindow(application, openAction);
        application.Run();
    } catch (const Exception& failure) {
        application.ShowException(failure.Message());
    } catch (const std::exception& failure) {
        application.ShowException(failure.what());
    }
}

int RunProgram(Backend& backend, OpenAction& openAction)
{
    {
        TApplication application(backend);
        RunMenu(application, openAction);
    }
    FormPreinstaller = nullptr;
    return 0;
}
