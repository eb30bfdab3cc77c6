// The GTK backend in the test's own process, on a private X server: what it reports of the
// display, its timers and its care with the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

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
