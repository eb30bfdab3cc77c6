// A pointer for a headless Wayland compositor, which has no input device of its own: a
// virtual pointer (the wlroots virtual-pointer protocol) that moves to a point of the output
// layout and optionally clicks there, then stays until it is ended, so that the client under
// it keeps its pointer focus while a test looks at the screen.
//
//   discmenu-wayland-pointer LAYOUT_WIDTH LAYOUT_HEIGHT X Y [click]
//
// Prints "ready" once the compositor has taken the input.
#include <linux/input-event-codes.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The protocol's interfaces, written out from its definition: the compositor checks only
// names, versions and the order of the requests.
const wl_interface* const kNoTypes[5] = {};
const wl_message kPointerRequests[] = {
    {"motion", "uff", const_cast<const wl_interface**>(kNoTypes)},
    {"motion_absolute", "uuuuu", const_cast<const wl_interface**>(kNoTypes)},
    {"button", "uuu", const_cast<const wl_interface**>(kNoTypes)},
    {"axis", "uuf", const_cast<const wl_interface**>(kNoTypes)},
    {"frame", "", const_cast<const wl_interface**>(kNoTypes)},
    {"axis_source", "u", const_cast<const wl_interface**>(kNoTypes)},
    {"axis_stop", "uu", const_cast<const wl_interface**>(kNoTypes)},
    {"axis_discrete", "uufi", const_cast<const wl_interface**>(kNoTypes)},
    {"destroy", "", const_cast<const wl_interface**>(kNoTypes)},
};
enum PointerRequest : uint32_t { MotionAbsolute = 1, Button = 2, Frame = 4 };
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, nullptr};

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", const_cast<const wl_interface**>(kNoTypes)},
};
const wl_interface kVirtualPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void Announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kVirtualPointerManager.name) == 0 && !globals->manager)
        globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kVirtualPointerManager, 1));
}

void Withdraw(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {Announce, Withdraw};

uint32_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void Press(wl_proxy* pointer, uint32_t state)
{
    wl_proxy_marshal(pointer, Button, Now(), static_cast<uint32_t>(BTN_LEFT), state);
    wl_proxy_marshal(pointer, Frame);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s LAYOUT_WIDTH LAYOUT_HEIGHT X Y [click]\n", argv[0]);
        return 2;
    }
    const auto width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const auto x = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const auto y = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
    const bool click = argc > 5 && std::strcmp(argv[5], "click") == 0;

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "the compositor offers no virtual pointer\n");
        return 1;
    }
    wl_proxy* pointer = wl_proxy_marshal_constructor(globals.manager, 0, &kVirtualPointer, globals.seat, nullptr);
    // A seat's first pointer device is announced to the clients, which then ask for their
    // pointer; input sent before they have it is lost. The move is made again once they can
    // have it, so that the client under it has the pointer when the click comes.
    for (int round = 0; round < 2; ++round) {
        wl_display_roundtrip(display);
        usleep(250 * 1000);
        wl_proxy_marshal(pointer, MotionAbsolute, Now(), x, y, width, height);
        wl_proxy_marshal(pointer, Frame);
        wl_display_roundtrip(display);
    }
    if (click) {
        Press(pointer, 1);
        Press(pointer, 0);
        wl_display_roundtrip(display);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Until ended: the device, and with it the pointer focus, lasts as long as this process.
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
}
