#include <clocale>
#include <cstdio>

#include "app/Startup.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/shell/OpenAction.h"

// The command line is ignored: the menu takes everything from the settings file of the
// current directory.
int main()
{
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
