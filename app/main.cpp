#include <clocale>
#include <cstdio>
#include <string_view>

#include "app/Startup.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/shell/OpenAction.h"

// The command line is ignored but for a lone --version, which the people who make media
// ask of the copy they put on one: the menu takes everything from the settings file of
// the current directory.
int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("discmenu %s\n", DISCMENU_VERSION);
        return 0;
    }
    // The desktop's language for the boxes' buttons; the settings file brings its own
    // encoding, which does not depend on this.
    std::setlocale(LC_ALL, "");
    std::string reason;
    auto backend = GtkBackend::Open(reason);
    if (!backend) {
        std::fprintf(stderr, "discmenu: %s\n", reason.c_str());
        return 0;
    }
    DesktopOpenAction openAction;
    return RunProgram(*backend, openAction);
}
