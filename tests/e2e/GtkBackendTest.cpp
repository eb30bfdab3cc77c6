// The GTK backend in the test's own process, on a private X server: what it reports of the
// display, the window it makes ahead of the form, its timers and its care with the environment.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <gdk/gdk.h>

#include "platform/controls/TForm.h"
#include "platform/gtk/GtkBackend.h"
#include "tests/e2e/XvfbSession.h"

namespace {

bool MapsOpenGl()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libGL") != std::string::npos || line.find("libEGL") != std::string::npos)
            return true;
    }
    return false;
}

// GDK opens its display once per process, so every test of this program shares one server.
XvfbSession* Session = nullptr;

class PrivateServer : public testing::Environment {
public:
    void SetUp() override
    {
        session_ = std::make_unique<XvfbSession>(800, 600);
        Session = session_.get();
        for (const auto& [name, value] : session_->ClientEnvironment()) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void TearDown() override
    {
        Session = nullptr;
        session_.reset();
    }

private:
    std::unique_ptr<XvfbSession> session_;
};

const testing::Environment* const kPrivateServer = testing::AddGlobalTestEnvironment(new PrivateServer);

class GtkBackendTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Session && Session->Ok()) << "Xvfb did not start"; }

    std::unique_ptr<GtkBackend> Open()
    {
        std::string error;
        std::unique_ptr<GtkBackend> backend = GtkBackend::Open(StartupNotification::TakeFromEnvironment(), error);
        EXPECT_TRUE(backend) << error;
        return backend;
    }
};

TEST_F(GtkBackendTest, ReportsThePrimaryMonitorAndTheColourDepth)
{
    const auto backend = Open();
    ASSERT_TRUE(backend);
    const MonitorGeometry monitor = backend->PrimaryMonitor();
    EXPECT_EQ(monitor.x, 0);
    EXPECT_EQ(monitor.y, 0);
    EXPECT_EQ(monitor.width, 800);
    EXPECT_EQ(monitor.height, 600);
    EXPECT_EQ(backend->ColorDepth(), 24);
}

// The window made ahead, while the medium loads, is the one the form takes, and it carries
// the taskbar's picture as desktops read it: straight ARGB, not premultiplied.
TEST_F(GtkBackendTest, TheFormTakesTheWindowMadeAheadWithTheIcon)
{
    const auto backend = Open();
    ASSERT_TRUE(backend);
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_surface_flush(icon);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(icon));
    pixels[0] = 0xFF2050C0;  // opaque blue
    pixels[1] = 0x80808080;  // white, half covered
    cairo_surface_mark_dirty(icon);
    backend->SetIcon(icon);
    cairo_surface_destroy(icon);

    const auto windowsOfTheSize = [] {
        std::vector<Window> found;
        for (const WindowInfo& window : Session->TopLevelWindows()) {
            if (window.width == 320 && window.height == 200)
                found.push_back(window.id);
        }
        return found;
    };
    backend->PrepareWindow(320, 200);
    gdk_display_flush(gdk_display_get_default());
    const std::vector<Window> prepared = windowsOfTheSize();
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(Session->WindowIcon(prepared[0]), (std::vector<unsigned long>{2, 1, 0xFF2050C0, 0x80FFFFFF}));

    TForm form(nullptr);
    form.SetBounds(0, 0, 320, 200);
    backend->CreateWindow(form);
    gdk_display_flush(gdk_display_get_default());
    EXPECT_EQ(windowsOfTheSize(), prepared);
}

TEST_F(GtkBackendTest, LeavesTheOpenGlSwitchAsItFoundIt)
{
    // Programs the menu starts must see the environment the menu was started with.
    unsetenv("GDK_GL");
    EXPECT_TRUE(Open());
    EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
    // The probe did not run: it would have loaded the OpenGL libraries into the process.
    EXPECT_FALSE(MapsOpenGl());

    setenv("GDK_GL", "always", 1);
    EXPECT_TRUE(Open());
    ASSERT_NE(std::getenv("GDK_GL"), nullptr);
    EXPECT_STREQ(std::getenv("GDK_GL"), "always");
}

TEST_F(GtkBackendTest, TimersRepeatUntilStoppedEvenFromTheirOwnCallback)
{
    const auto backend = Open();
    ASSERT_TRUE(backend);
    int ticks = 0;
    int otherTicks = 0;
    std::uint64_t timer = 0;
    timer = backend->StartTimer(5, [&] {
        if (++ticks == 3)
            backend->StopTimer(timer);
    });
    const std::uint64_t other = backend->StartTimer(5, [&] { ++otherTicks; });
    backend->StopTimer(other);
    backend->StopTimer(other);
    backend->StopTimer(987654);
    // The loop ends well after the first timer had its three ticks.
    backend->StartTimer(200, [&] { backend->Quit(); });
    backend->RunLoop();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(otherTicks, 0);
    EXPECT_NE(timer, other);
}

TEST_F(GtkBackendTest, QuitBeforeTheLoopRunsEndsItAtOnce)
{
    const auto backend = Open();
    ASSERT_TRUE(backend);
    backend->Quit();
    backend->RunLoop();
    SUCCEED();
}

}  // namespace
