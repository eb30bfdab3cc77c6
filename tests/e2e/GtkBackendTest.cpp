// The GTK backend in the test's own process, on a private X server: what it reports of the
// display, its timers and its care with the environment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gtk/GtkBackend.h"
#include "tests/e2e/XvfbSession.h"

namespace {

class GtkBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        for (const auto& [name, value] : session_.ClientEnvironment()) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    std::unique_ptr<GtkBackend> Open()
    {
        std::string error;
        std::unique_ptr<GtkBackend> backend = GtkBackend::Open(error);
        EXPECT_TRUE(backend) << error;
        return backend;
    }

    XvfbSession session_{800, 600};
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

TEST_F(GtkBackendTest, LeavesTheOpenGlSwitchAsItFoundIt)
{
    // Programs the menu starts must see the environment the menu was started with.
    unsetenv("GDK_GL");
    EXPECT_TRUE(Open());
    EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
    // The probe did not run: it leaves its findings on the root window.
    EXPECT_FALSE(session_.RootHasProperty("GDK_VISUALS"));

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
