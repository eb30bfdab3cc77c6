// The cost of pointer movement over the menu, with the repaint it causes, against one full
// render of the window. Run it and compare the rows: the absolute times depend on the machine.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>

#include "platform/render/Compositor.h"
#include "tests/support/MenuSession.h"

namespace {

// The sample disc's menu (backdrop photo, transparent buttons, five items) started
// headless, as the program starts it.
class HoverMenu {
public:
    HoverMenu()
    {
        std::filesystem::copy(DISCMENU_SOURCE_DIR "/examples/sample-disc", session_.Medium(),
                              std::filesystem::copy_options::recursive);
        session_.Start();
        session_.Backend().PaintDamage();
    }

    TFormPreinstaller& Form() { return session_.Form(); }

    void Move(int x, int y)
    {
        session_.Backend().MoveMouse(x, y);
        session_.Backend().PaintDamage();
    }

private:
    MenuSession session_;
};

void FullRender(benchmark::State& state)
{
    HoverMenu menu;
    for (auto _ : state) {
        cairo_surface_t* frame = render::RenderWindow(menu.Form());
        benchmark::DoNotOptimize(frame);
        cairo_surface_destroy(frame);
    }
}

void MoveOverHighlightedItem(benchmark::State& state)
{
    HoverMenu menu;
    menu.Move(120, 250);
    int x = 0;
    for (auto _ : state)
        menu.Move(110 + (x++ & 31), 250);
}

void MoveOverBackdrop(benchmark::State& state)
{
    HoverMenu menu;
    menu.Move(20, 20);
    int x = 0;
    for (auto _ : state)
        menu.Move(20 + (x++ & 63), 20);
}

void MoveFromItemToItem(benchmark::State& state)
{
    HoverMenu menu;
    bool first = true;
    for (auto _ : state) {
        menu.Move(first ? 120 : 500, first ? 250 : 300);
        first = !first;
    }
}

}  // namespace

BENCHMARK(FullRender);
BENCHMARK(MoveOverHighlightedItem);
BENCHMARK(MoveOverBackdrop);
BENCHMARK(MoveFromItemToItem);
