#include "app/Startup.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/ApplicationIcon.h"
#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Files.h"
#include "presentation/FormDesign.h"
#include "presentation/MediumSnapshot.h"

namespace {

constexpr int kIconSize = 48;
// The depth a medium is loaded for before the display tells its own: what every desktop of
// the last years has.
constexpr int kFullColour = 24;

// The start of start-up, which needs nothing of the medium: the application with an empty
// title and its icon. Once per application.
void StartApplication(TApplication& application)
{
    if (application.Initialized())
        return;
    application.Initialize();
    // Until the settings name a title, boxes and the taskbar show none, not a file name.
    application.SetTitle("");
    // Drawn once for every menu a process shows: the tool and the tests show many.
    static const std::vector<std::uint32_t> icon = ApplicationIconPixels(kIconSize);
    application.SetIcon(kIconSize, icon);
}

// Start-up up to the event loop: the application, then the menu window, created hidden.
void CreateMenuWindow(TApplication& application, OpenAction& openAction, const presentation::MediumSnapshot& medium)
{
    StartApplication(application);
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

std::future<presentation::MediumSnapshot> StartLoadingMedium(std::vector<std::string> languages)
{
    // The menu is started in the medium's root folder. Nothing the load touches is shared
    // with the opening of the display, and the menu window is built only once it is done. The
    // font system starts first, so that it reads its configuration while the settings are
    // read and the pictures decoded.
    return std::async(std::launch::async, [languages = std::move(languages)] {
        render::StartFonts();
        // The captions' font loads beside the load, which measures the copyright line in
        // its own, so that the window's labels are measured at once.
        auto captionFont = std::async(std::launch::async, [] {
            using presentation::DesignRole;
            render::PrepareFont(presentation::DesignFont(presentation::DesignOf(DesignRole::ItemCaption).label));
        });
        presentation::MediumSnapshot medium =
            presentation::LoadMedium(GetCurrentDir(), kFullColour, presentation::LoadPurpose::Menu, languages);
        captionFont.get();
        return medium;
    });
}

int RunProgram(Backend& backend, OpenAction& openAction, std::future<presentation::MediumSnapshot> loading)
{
    // While the medium loads, the application and the menu's native window are made: they
    // do not depend on it, and the window stays hidden until the show sequence is done.
    TApplication application(backend);
    StartApplication(application);
    backend.PrepareWindow(TFormPreinstaller::kDesignWidth, TFormPreinstaller::kDesignHeight);
    const int depth = backend.ColorDepth();
    presentation::MediumSnapshot medium;
    std::string failure;
    try {
        medium = loading.get();
        if (presentation::LoadsAlikeOnDepths(depth, medium.colorDepth))
            medium.colorDepth = depth;
        else {
            // In the language the first load chose, whatever it was chosen from.
            std::vector<std::string> language;
            if (medium.language)
                language.push_back(*medium.language);
            medium = presentation::LoadMedium(medium.folder, depth, presentation::LoadPurpose::Menu, language);
        }
    } catch (const std::exception& error) {
        // The menu comes up on its defaults and says what went wrong, as with a failure in
        // the show sequence.
        failure = error.what();
    }
    if (!failure.empty())
        application.ShowException(failure);
    RunMenu(application, openAction, medium);
    return 0;
}
