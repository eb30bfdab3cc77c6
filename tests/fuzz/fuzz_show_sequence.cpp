// A whole autorun.inf through the menu's start-up: settings, placement, artwork names and the
// first page, on the headless backend.
#include <cstddef>
#include <cstdint>

#include "app/Startup.h"
#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/fuzz/FuzzMedium.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const presentation::MediumSnapshot medium = LoadFuzzMedium(data, size, presentation::LoadPurpose::Menu);
    HeadlessBackend backend;
    TApplication application(backend);
    RunMenu(application, backend, medium);
    // A little use of what was read: point at every slot and click the backdrop.
    TFormPreinstaller& form = MenuForm(application);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const TRect box = form.ItemImages[slot]->WindowRect();
        backend.MoveMouse(box.left + 5, box.top + 5);
    }
    backend.Click(5, 5);
    backend.PaintDamage();
    return 0;
}
