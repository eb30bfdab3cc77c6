// The menu as a screen reader meets it: the real program on a private X server, read over
// the AT-SPI bus with the client library screen readers use. Each test runs in a D-Bus
// session of its own (private-session.sh), where the accessibility bus starts on demand.
#include <atspi/atspi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/e2e/MenuWindow.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/e2e/XvfbSession.h"
#include "tests/support/files/TemporaryFolder.h"

namespace {

using Names = std::vector<std::pair<std::string, std::string>>;  // role, name

// Keeps a client object for as long as the test uses it.
struct Reference {
    explicit Reference(AtspiAccessible* accessible = nullptr) : object(accessible) {}
    ~Reference()
    {
        if (object)
            g_object_unref(object);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    AtspiAccessible* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    AtspiAccessible* object;
};

std::string Text(gchar* text)
{
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

class AccessibilityBus : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || !std::filesystem::exists("/usr/libexec/at-spi-bus-launcher"))
            GTEST_SKIP() << "no private D-Bus session (dbus-run-session) or no AT-SPI bus (at-spi2-core)";
        ASSERT_TRUE(session_.Ok()) << "Xvfb did not start";
        // The bus is the session's, not one a desktop around the tests may name. The client
        // library is set up once for the process: it cannot be set up again after its exit.
        unsetenv("AT_SPI_BUS_ADDRESS");
        static const int initialised = atspi_init();
        ASSERT_EQ(initialised, 0);
    }

    void TearDown() override
    {
        for (const auto& [event, listener] : listeners_) {
            atspi_event_listener_deregister(listener, event.c_str(), nullptr);
            g_object_unref(listener);
        }
        program_.reset();
    }

    void Start(const std::string& settings)
    {
        medium_.Write("autorun.inf", settings);
        ChildOptions options;
        options.argv = {DISCMENU_BINARY};
        options.workingDirectory = medium_.Path();
        options.environment = session_.ClientEnvironment();
        options.environment.push_back({"NO_AT_BRIDGE", std::nullopt});
        options.environment.push_back({"AT_SPI_BUS_ADDRESS", std::nullopt});
        program_ = std::make_unique<ChildProcess>(options);
        ASSERT_TRUE(program_->Started());
        const auto window = session_.WaitForWindow(IsMenuWindow);
        ASSERT_TRUE(window) << program_->StandardError();
        window_ = *window;
    }

    // Waits while the client library delivers what the bus brings.
    template <typename Condition>
    bool Await(Condition&& done)
    {
        return WaitUntil([&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            return done();
        });
    }

    // The menu's application on the bus, once it is there.
    AtspiAccessible* Application()
    {
        Reference desktop(atspi_get_desktop(0));
        const gint count = atspi_accessible_get_child_count(desktop.object, nullptr);
        for (gint index = 0; index < count; ++index) {
            AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop.object, index, nullptr);
            // Only this test's program: one of an earlier test may still be listed.
            if (application && Text(atspi_accessible_get_name(application, nullptr)) == "discmenu" &&
                atspi_accessible_get_process_id(application, nullptr) == static_cast<guint>(program_->Pid())) {
                return application;
            }
            if (application)
                g_object_unref(application);
        }
        return nullptr;
    }

    static AtspiAccessible* Child(AtspiAccessible* parent, int index)
    {
        return atspi_accessible_get_child_at_index(parent, index, nullptr);
    }

    static Names Children(AtspiAccessible* parent)
    {
        Names names;
        const gint count = atspi_accessible_get_child_count(parent, nullptr);
        for (gint index = 0; index < count; ++index) {
            Reference child(Child(parent, index));
            if (child)
                names.emplace_back(Text(atspi_accessible_get_role_name(child.object, nullptr)),
                                   Text(atspi_accessible_get_name(child.object, nullptr)));
        }
        return names;
    }

    static bool Has(AtspiAccessible* accessible, AtspiStateType state)
    {
        AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
        const bool has = states && atspi_state_set_contains(states, state);
        if (states)
            g_object_unref(states);
        return has;
    }

    // Every object under `parent`, as role and name, depth first.
    static void Descendants(AtspiAccessible* parent, Names& names)
    {
        const gint count = atspi_accessible_get_child_count(parent, nullptr);
        for (gint index = 0; index < count; ++index) {
            Reference child(Child(parent, index));
            if (!child)
                continue;
            names.emplace_back(Text(atspi_accessible_get_role_name(child.object, nullptr)),
                               Text(atspi_accessible_get_name(child.object, nullptr)));
            Descendants(child.object, names);
        }
    }

    static bool Contains(const Names& names, const std::pair<std::string, std::string>& item)
    {
        return std::find(names.begin(), names.end(), item) != names.end();
    }

    // Records the names of the objects events of this kind come from.
    void Listen(const std::string& event, std::vector<std::string>& sources)
    {
        AtspiEventListener* listener = atspi_event_listener_new(
            [](AtspiEvent* received, void* data) {
                // Of a state change, only the gain of the state.
                if (!g_str_has_prefix(received->type, "object:state-changed") || received->detail1)
                    static_cast<std::vector<std::string>*>(data)->push_back(
                        Text(atspi_accessible_get_name(received->source, nullptr)));
                g_boxed_free(ATSPI_TYPE_EVENT, received);
            },
            &sources, nullptr);
        ASSERT_TRUE(atspi_event_listener_register(listener, event.c_str(), nullptr));
        listeners_.emplace_back(event, listener);
    }

    XvfbSession session_;
    TemporaryFolder medium_;
    std::unique_ptr<ChildProcess> program_;
    WindowInfo window_;
    std::vector<std::pair<std::string, AtspiEventListener*>> listeners_;
};

TEST_F(AccessibilityBus, AScreenReaderReadsTheMenuFollowsTabAndPagesThroughTheAction)
{
    Start("[ZVK-Product]\r\nTitle=Sample Disc\r\nCopyrightYears=2001 Sample Corp\r\n[ZVK-Menu]\r\n"
          "Item[0][0].Caption=Install\r\nItem[0][0].Command=setup.sh\r\nItem[0][0].Hint=Installs it|more\r\n"
          "Item[3][0].Caption=More\r\nItem[3][0].Command=next\r\n"
          "Item[0][1].Caption=Tools\r\nItem[4][1].Caption=Back\r\nItem[4][1].Command=back\r\n");
    AtspiAccessible* found = nullptr;
    ASSERT_TRUE(Await([&] { return (found = Application()) != nullptr; })) << program_->StandardError();
    Reference application(found);
    ASSERT_EQ(atspi_accessible_get_child_count(application.object, nullptr), 1);
    Reference frame(Child(application.object, 0));
    EXPECT_EQ(atspi_accessible_get_role(frame.object, nullptr), ATSPI_ROLE_FRAME);
    EXPECT_EQ(Text(atspi_accessible_get_name(frame.object, nullptr)), "Sample Disc");
    const std::string copyright = "Copyright \u00A9 2001 Sample Corp. All rights reserved.";
    EXPECT_EQ(Children(frame.object),
              (Names{{"push button", "Install"}, {"push button", "More"}, {"label", copyright}}));
    Reference install(Child(frame.object, 0));
    EXPECT_EQ(Text(atspi_accessible_get_description(install.object, nullptr)), "Installs it");
    EXPECT_TRUE(Has(install.object, ATSPI_STATE_FOCUSABLE));
    EXPECT_FALSE(Has(install.object, ATSPI_STATE_FOCUSED));
    // The item's box is what a click hits: the button picture (76 x 44 at 99, 241) and the
    // caption beside it.
    AtspiComponent* component = atspi_accessible_get_component_iface(install.object);
    ASSERT_TRUE(component);
    AtspiRect* box = atspi_component_get_extents(component, ATSPI_COORD_TYPE_WINDOW, nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x, 99);
    EXPECT_EQ(box->y, 241);
    EXPECT_EQ(box->height, 44);
    EXPECT_GT(box->x + box->width, 172 + 40) << "the caption is left out";
    g_free(box);
    g_object_unref(component);

    // Tab moves the focus, and a screen reader hears of it from the item it reached.
    std::vector<std::string> focused;
    Listen("object:state-changed:focused", focused);
    ASSERT_TRUE(session_.PressKey(window_, "Tab"));
    ASSERT_TRUE(Await([&] { return Has(install.object, ATSPI_STATE_FOCUSED); }));
    EXPECT_TRUE(Has(frame.object, ATSPI_STATE_ACTIVE)) << "the window with the desktop's focus is the active one";
    ASSERT_TRUE(session_.PressKey(window_, "Tab"));
    Reference more(Child(frame.object, 1));
    ASSERT_TRUE(Await([&] { return Has(more.object, ATSPI_STATE_FOCUSED); }));
    EXPECT_FALSE(Has(install.object, ATSPI_STATE_FOCUSED));
    EXPECT_TRUE(Await([&] { return focused == std::vector<std::string>{"Install", "More"}; }))
        << testing::PrintToString(focused);

    // "More" through its action: page 1, told as new children.
    AtspiAction* action = atspi_accessible_get_action_iface(more.object);
    ASSERT_TRUE(action);
    EXPECT_EQ(atspi_action_get_n_actions(action, nullptr), 1);
    EXPECT_EQ(Text(atspi_action_get_action_name(action, 0, nullptr)), "click");
    EXPECT_TRUE(atspi_action_do_action(action, 0, nullptr));
    g_object_unref(action);
    EXPECT_TRUE(Await([&] {
        return Children(frame.object) == Names{{"push button", "Tools"}, {"push button", "Back"}, {"label", copyright}};
    })) << testing::PrintToString(Children(frame.object));

    session_.RequestClose(window_.id);
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}

// GTK starts for the box only once the menu is on the bus, and joins it there: the menu
// stays what the tools see, and works on after the box.
TEST_F(AccessibilityBus, TheMenuStaysOnTheBusThroughAWarningBox)
{
    Start("[ZVK-Product]\r\nTitle=Broken Disc\r\n[ZVK-Menu]\r\nItem[0][0].Caption=Install\r\n"
          "Item[0][0].Command=setup\\missing.exe\r\nItem[4][0].Caption=Exit\r\nItem[4][0].Command=exit\r\n");
    AtspiAccessible* found = nullptr;
    ASSERT_TRUE(Await([&] { return (found = Application()) != nullptr; })) << program_->StandardError();
    Reference application(found);
    Reference frame(Child(application.object, 0));
    ASSERT_TRUE(frame);
    std::vector<std::string> activated;
    Listen("window:activate", activated);
    ASSERT_TRUE(session_.PressKey(window_, "Tab"));
    ASSERT_TRUE(session_.PressKey(window_, "Return"));
    const auto box = session_.WaitForWindow([](const WindowInfo& w) { return w.dialog; });
    ASSERT_TRUE(box) << program_->StandardError();
    // The box says itself when it comes up, under the menu's title.
    EXPECT_TRUE(Await([&] { return std::find(activated.begin(), activated.end(), "Broken Disc") != activated.end(); }))
        << testing::PrintToString(activated);
    EXPECT_EQ(Children(frame.object).front(), (std::pair<std::string, std::string>{"push button", "Install"}));
    // The box is in the menu's tree: the application's second window, an alert named by the
    // title, with its sign, its text, the line that says what failed and why, and its button.
    ASSERT_TRUE(Await([&] { return atspi_accessible_get_child_count(application.object, nullptr) == 2; }))
        << testing::PrintToString(Children(application.object));
    Reference alert(Child(application.object, 1));
    EXPECT_EQ(atspi_accessible_get_role(alert.object, nullptr), ATSPI_ROLE_ALERT);
    EXPECT_EQ(Text(atspi_accessible_get_name(alert.object, nullptr)), "Broken Disc");
    Reference parent(atspi_accessible_get_parent(alert.object, nullptr));
    EXPECT_EQ(parent.object, application.object);
    Names inside;
    Descendants(alert.object, inside);
    EXPECT_TRUE(Contains(inside, {"icon", "Warning"})) << testing::PrintToString(inside);
    EXPECT_TRUE(Contains(inside, {"label", "There has been an error running the program."})) << testing::PrintToString(inside);
    EXPECT_TRUE(Contains(inside, {"label", "setup\\missing.exe: no such file on this medium"}))
        << testing::PrintToString(inside);
    EXPECT_TRUE(Contains(inside, {"push button", "OK"})) << testing::PrintToString(inside);
    ASSERT_TRUE(session_.PressKey(*box, "Return"));
    // Closed, it leaves the tree; GTK said nothing on its way in or out.
    EXPECT_TRUE(Await([&] { return atspi_accessible_get_child_count(application.object, nullptr) == 1; }));
    EXPECT_EQ(program_->StandardError().find("CRITICAL"), std::string::npos) << program_->StandardError();
    // One look at the box per poll: it may be gone between two.
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<WindowInfo> shown = session_.Describe(box->id);
        return !shown || !shown->mapped;
    }));
    // Shift+Tab from Install wraps to Exit, and Return runs it.
    ASSERT_TRUE(session_.PressKey(window_, "shift+Tab"));
    Reference exit(Child(frame.object, 1));
    ASSERT_TRUE(Await([&] { return Has(exit.object, ATSPI_STATE_FOCUSED); }));
    ASSERT_TRUE(session_.PressKey(window_, "Return"));
    const auto code = program_->WaitForExit(kPatience);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program_->StandardError();
}

}  // namespace
