#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <string_view>
#include <utility>

#include "app/Startup.h"
#include "platform/graphics/TextLayout.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/MediumInstance.h"
#include "platform/shell/OpenAction.h"
#include "settings/MenuLanguage.h"

// The command line is ignored but for a lone --version, which the people who make media
// ask of the copy they put on one: the menu takes everything from the settings file of
// the current directory.
int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("discmenu %s\n", DISCMENU_VERSION);
        return 0;
    }
    // Three heaps: the main thread's, and one each for the two threads that allocate most
    // beside it as the program starts, the font system's reading of its configuration and
    // the medium's load; the few other threads share them. With one heap for all, reading
    // the configuration waited on the heap's lock while the display opened, and took 10 ms
    // instead of 6; with a heap for every thread, what they free is kept aside for them.
    mallopt(M_ARENA_MAX, 3);
    // The desktop's language for the boxes' buttons; the settings file brings its own
    // encoding, which does not depend on this.
    std::setlocale(LC_ALL, "");
    // Reading the font configuration takes longer than anything else before the first
    // frame; it starts once the locale, which it reads, is set.
    render::StartFonts();
    StartupNotification startup = StartupNotification::TakeFromEnvironment();
    // A second start on a medium whose menu is open brings that menu to the front instead
    // of putting an identical window on top of it.
    if (MediumInstance::HandToOpenMenu(startup.Request()))
        return 0;
    // The medium is read while the display opens, so that the menu's own work costs the
    // person at the screen nothing.
    auto loading = StartLoadingMedium(settings::EnvironmentLanguagePreferences());
    std::string reason;
    auto backend = GtkBackend::Open(std::move(startup), reason);
    if (!backend) {
        std::fprintf(stderr, "discmenu: %s\n", reason.c_str());
        return 0;
    }
    const MediumInstance laterStarts([&backend](const std::string& request) { backend->BringToFront(request); });
    DesktopOpenAction openAction;
    return RunProgram(*backend, openAction, std::move(loading));
}
