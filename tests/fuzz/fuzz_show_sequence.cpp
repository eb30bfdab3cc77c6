// A whole autorun.inf through the menu's start-up: settings, placement, artwork names and the
// first page, on the headless backend.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/Startup.h"
#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// The medium lives in memory-backed storage where there is one, so each input costs a write.
std::string EnterMedium()
{
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/discmenu-fuzz-XXXXXX" : "/tmp/discmenu-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0)
        __builtin_trap();
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string medium = EnterMedium();
    {
        std::ofstream settings("autorun.inf", std::ios::binary | std::ios::trunc);
        settings.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    HeadlessBackend backend;
    {
        TApplication application(backend);
        RunMenu(application);
        // A little use of what was read: point at every slot and click the backdrop.
        for (int slot = 0; slot < SlotCount; ++slot) {
            const TRect box = FormPreinstaller->ItemImages[slot]->WindowRect();
            backend.MoveMouse(box.left + 5, box.top + 5);
        }
        backend.Click(5, 5);
        backend.PaintDamage();
        FormPreinstaller = nullptr;
    }
    return 0;
}
