// What the GTK backend adds to the window, seen on a real X server through the backend's
// stand-in menu: the tooltip popup and the pointer's cursor.
#include <gtest/gtest.h>

#include "tests/e2e/XvfbSession.h"

namespace {

// The stand-in's one item, in window coordinates.
constexpr int kItemLeft = 100;
constexpr int kItemTop = 100;

class BackendDemoTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ok()) << "Xvfb did not start"; }

    void Start(const std::string& hint)
    {
        program_ = session_.Launch({DEMO_BINARY, "--hint", hint});
        const std::optional<WindowInfo> window = session_.WaitForWindow(
            [](const WindowInfo& found) { return found.className == "discmenu" && !found.overrideRedirect; });
        ASSERT_TRUE(window) << program_->StandardError();
        window_ = *window;
    }

    std::optional<WindowInfo> Tooltip() const
    {
        for (const WindowInfo& window : session_.TopLevelWindows()) {
            if (window.mapped && window.overrideRedirect)
                return window;
        }
        return std::nullopt;
    }

    XvfbSession session_;
    std::unique_ptr<ChildProcess> program_;
    WindowInfo window_;
};

TEST_F(BackendDemoTest, TooltipShowsTheHintUpToItsBarBelowThePointerThenGoes)
{
    Start("Install|Runs the installer");
    const int pointerX = kItemLeft + 50;
    const int pointerY = kItemTop + 15;
    ASSERT_TRUE(session_.HoverAt(window_, pointerX, pointerY));
    std::optional<WindowInfo> tooltip;
    ASSERT_TRUE(WaitUntil([&] {
        tooltip = Tooltip();
        if (!tooltip)
            return false;
        const Screenshot shot = session_.Capture(*tooltip);
        const int insideWidth = tooltip->width - 4;
        const int insideHeight = tooltip->height - 4;
        const int paleInside = shot.Count(0xFFFFE1, tooltip->x + 2, tooltip->y + 2, insideWidth, insideHeight);
        // Frame, ground, and some text on the ground.
        return shot.At(tooltip->x, tooltip->y) == 0x000000 && shot.At(tooltip->x + 2, tooltip->y + 2) == 0xFFFFE1 &&
               paleInside < insideWidth * insideHeight;
    })) << "no tooltip of text on pale yellow in a black frame came";
    EXPECT_EQ(tooltip->x, window_.x + pointerX);
    EXPECT_GT(tooltip->y, window_.y + pointerY);
    // "Install" alone: the text after the bar would make it several times wider.
    EXPECT_LT(tooltip->width, 80);
    // Shown for a while, then hidden on its own while the pointer rests.
    EXPECT_TRUE(WaitUntil([&] { return !Tooltip(); })) << "the tooltip stays";
}

TEST_F(BackendDemoTest, ItemShowsTheHandPointerAndTheBackdropTheDefault)
{
    Start("");
    ASSERT_TRUE(session_.HoverAt(window_, 20, 20));
    ASSERT_TRUE(WaitUntil([&] { return !session_.PointerPicture().empty(); }));
    const std::string backdrop = session_.PointerPicture();
    ASSERT_TRUE(session_.HoverAt(window_, kItemLeft + 10, kItemTop + 10));
    EXPECT_TRUE(WaitUntil([&] { return session_.PointerPicture() != backdrop; })) << "no hand over the item";
    ASSERT_TRUE(session_.HoverAt(window_, 20, 20));
    EXPECT_TRUE(WaitUntil([&] { return session_.PointerPicture() == backdrop; }));
}

}  // namespace
