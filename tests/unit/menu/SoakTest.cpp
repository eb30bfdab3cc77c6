#include <gtest/gtest.h>

#include <malloc.h>

#include "tests/support/MenuSession.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DISCMENU_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DISCMENU_ASAN 1
#endif
#ifdef DISCMENU_ASAN
// The sanitizer runtime's own count, since it replaces the allocator that mallinfo reports on.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t AllocatedBytes()
{
#ifdef DISCMENU_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A long session of pointing and paging must not grow the menu's memory: every highlight
// change swaps picture copies and every page change replaces captions.
TEST(Soak, PointingAndPagingKeepMemoryFlat)
{
    MenuSession menu;
    menu.WriteSettings("[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[0][0].Hint=Install|it\n"
                       "Item[3][0].Caption=More\nItem[3][0].Command=next\n"
                       "Item[0][1].Caption=Tools\nItem[4][1].Caption=Back\nItem[4][1].Command=back\n");
    menu.Start();
    auto& backend = menu.Backend();
    const auto [itemX, itemY] = CentreOf(menu.Form().ImageActionOne);
    const auto [moreX, moreY] = CentreOf(menu.Form().ImageActionFour);
    const auto [backX, backY] = CentreOf(menu.Form().ImageActionFive);
    auto session = [&](int moves, int pageChanges) {
        for (int i = 0; i < moves; ++i) {
            backend.MoveMouse(i % 2 ? itemX : 20, i % 2 ? itemY : 20 + i % 50);
            if (i % 97 == 0) {
                backend.Advance(600);
                backend.PaintDamage();  // as the window's expose would, now and then
            }
        }
        for (int i = 0; i < pageChanges; ++i) {
            backend.Click(moreX, moreY);
            backend.Click(backX, backY);
            backend.PaintDamage();
        }
        backend.PaintDamage();
    };
    session(1000, 10);  // warm every cache first
    const std::size_t before = AllocatedBytes();
    session(100000, 500);
    const std::size_t after = AllocatedBytes();
    EXPECT_LT(after, before + 64 * 1024) << "before " << before << ", after " << after;
    EXPECT_EQ(menu.Form().PageIndex, 0);
}

}  // namespace
