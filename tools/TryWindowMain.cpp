#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/Startup.h"
#include "platform/gtk/GtkBackend.h"
#include "tools/MediumLanguages.h"
#include "tools/TryOpenAction.h"

namespace {

constexpr int kExitNoDisplay = 2;

}  // namespace

// The try-out window of discmenu-check --try, which enters the medium's folder and starts
// this program there: the menu as the program runs it, on the desktop, with every page,
// highlight, tooltip, key and box, but a command that would start something is printed
// to standard output instead (TryOpenAction). The tool passes on its --lang as the only
// arguments, "--lang LL[_CC]", already checked. Exit status 0 once the menu is closed, 2
// without a display.
int main(int argc, char** argv)
{
    // What the program does before its window, but for the hand-over to a menu already
    // open on the medium: the try-out is a window of its own beside it.
    std::setlocale(LC_ALL, "");
    StartupNotification startup = StartupNotification::TakeFromEnvironment();
    const auto languages = LanguagesAskedFor(argc == 3 && std::string_view(argv[1]) == "--lang" ? argv[2] : nullptr);
    if (!languages)
        return kExitNoDisplay;
    auto loading = StartLoadingMedium(*languages);
    std::string reason;
    auto backend = GtkBackend::Open(std::move(startup), reason);
    if (!backend) {
        std::fprintf(stderr, "discmenu-check: --try opens the menu on the desktop, but there is none: %s\n",
                     reason.c_str());
        return kExitNoDisplay;
    }
    TryOpenAction openAction(stdout);
    return RunProgram(*backend, openAction, std::move(loading));
}
