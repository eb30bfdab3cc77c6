#include <cstdio>

#include "app/Startup.h"
#include "platform/gtk/GtkBackend.h"

// The command line is ignored: the menu takes everything from the settings file of the
// current directory.
int main()
{
    std::string reason;
    auto backend = GtkBackend::Open(reason);
    if (!backend) {
        std::fprintf(stderr, "discmenu: %s\n", reason.c_str());
        return 0;
    }
    return RunProgram(*backend);
}
