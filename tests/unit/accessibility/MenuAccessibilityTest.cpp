/*
 * Drives a menu session and looks at it through ATK calls, as a screen reader would: roles, names,
 * states, actions and signals. Start writes the settings, starts the menu and puts the
 * accessibility layer on its form, so it comes first in a test. Keys, pointer and clock come from
 * the session's backend, and Idle runs the main loop by hand, since queued changes and clicks take
 * effect there. Objects fetched through Child stay referenced until TearDown.
 */
#include <atk/atk.h>
#include <gtest/gtest.h>

#include "platform/accessibility/AtkAccessibility.h"
#include "tests/support/MenuSession.h"

namespace {

struct Shown {
    AtkRole role;
    std::string name;
    std::string description;
    bool operator==(const Shown&) const = default;
};

// Lets googletest print a failed comparison with the role's name in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << atk_role_get_name(shown.role) << " '" << shown.name << "' '" << shown.description << "'";
}

// The menu seen through ATK: one frame under the application, its children as a screen
// reader lists them.
class MenuAccessibility : public testing::Test {
protected:
    void Start(const std::string& settings)
    {
        menu_.WriteSettings(settings);
        menu_.Start();
        // The first callback places the window at (100, 50) on the screen, which the extents
        // checks add to their expected positions.
        layer_ = AtkAccessibility::Start(menu_.Form(), {[](int& x, int& y) { x = 100, y = 50; }, {}}, false);
        ASSERT_TRUE(layer_) << "ATK is not installed";
    }

    // Gives back the references taken by Child. This runs before the members are destroyed, so
    // they are released while the layer still exists.
    void TearDown() override
    {
        for (AtkObject* child : children_)
            g_object_unref(child);
    }

    // Runs what the event loop would run next: the told changes and the tools' clicks.
    void Idle()
    {
        // FALSE keeps the call from blocking: it returns false once nothing is ready, and sources
        // added by an earlier round are still run.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    AtkObject* Frame()
    {
        AtkObject* root = atk_get_root();
        EXPECT_EQ(root, layer_->Root());
        EXPECT_EQ(atk_object_get_n_accessible_children(root), 1);
        return Child(root, 0);
    }

    AtkObject* Child(AtkObject* parent, int index)
    {
        // ATK hands out a new reference here; keeping it lets a test go on using the object after
        // its item has left the page.
        AtkObject* child = atk_object_ref_accessible_child(parent, index);
        children_.push_back(child);
        return child;
    }

    // Walks the frame's children and also checks that the way back agrees: each child names the
    // frame as its parent and its own position as its index.
    std::vector<Shown> Items()
    {
        AtkObject* frame = Frame();
        std::vector<Shown> items;
        for (int index = 0; index < atk_object_get_n_accessible_children(frame); ++index) {
            AtkObject* child = Child(frame, index);
            EXPECT_EQ(atk_object_get_parent(child), frame);
            EXPECT_EQ(atk_object_get_index_in_parent(child), index);
            // The description may be null, from which no std::string can be made; such a child
            // counts as having an empty one.
            const char* description = atk_object_get_description(child);
            items.push_back({atk_object_get_role(child), atk_object_get_name(child), description ? description : ""});
        }
        return items;
    }

    bool Has(AtkObject* object, AtkStateType state)
    {
        // The state set is a new reference, so the answer is read before the set is released.
        AtkStateSet* states = atk_object_ref_state_set(object);
        const bool has = atk_state_set_contains_state(states, state);
        g_object_unref(states);
        return has;
    }

    // Members are destroyed from the last to the first, so the layer goes before the menu whose
    // form it was started on.
    MenuSession menu_;
    std::unique_ptr<AtkAccessibility> layer_;
    std::vector<AtkObject*> children_;
};

// Page 0 has slots 0, 3 and 4, page 1 has slot 1. Slot 4 is written before slot 3, so a list in
// slot order can't come from the order of the settings. The RunDelay of 1000 is the time by which
// the run pause test advances the clock.
constexpr const char* kMenu = "[ZVK-Product]\nTitle=Sample Disc\nCopyrightYears=2001 Sample Corp\n"
                              "[ZVK-Layout]\nRunDelay=1000\n[ZVK-Menu]\n"
                              "Item[0][0].Caption=&Install\nItem[0][0].Command=setup.sh\n"
                              "Item[0][0].Hint=Install the program|and more\n"
                              "Item[4][0].Caption=R&&D\nItem[4][0].Command=exit\n"
                              "Item[3][0].Caption=More\nItem[3][0].Command=next\nItem[3][0].Hint=Page two\n"
                              "Item[1][1].Caption=Tools\nItem[1][1].Command=back\n";

TEST_F(MenuAccessibility, TheWindowIsAFrameOfButtonsInSlotOrderAndTheCopyrightLine)
{
    Start(kMenu);
    AtkObject* frame = Frame();
    EXPECT_EQ(atk_object_get_role(frame), ATK_ROLE_FRAME);
    EXPECT_STREQ(atk_object_get_name(frame), "Sample Disc");
    EXPECT_EQ(atk_object_get_role(layer_->Root()), ATK_ROLE_APPLICATION);
    const std::string copyright = "Copyright \u00A9 2001 Sample Corp. All rights reserved.";
    // The marks are resolved: &Install reads Install and R&&D reads R&D. A hint counts up to the
    // bar, so "and more" is left out.
    EXPECT_EQ(Items(), (std::vector<Shown>{{ATK_ROLE_PUSH_BUTTON, "Install", "Install the program"},
                                           {ATK_ROLE_PUSH_BUTTON, "More", "Page two"},
                                           {ATK_ROLE_PUSH_BUTTON, "R&D", ""},
                                           {ATK_ROLE_LABEL, copyright, ""}}));
    AtkObject* install = Child(frame, 0);
    EXPECT_TRUE(Has(install, ATK_STATE_FOCUSABLE));
    EXPECT_TRUE(Has(install, ATK_STATE_SHOWING));
    EXPECT_TRUE(Has(install, ATK_STATE_SENSITIVE));
    EXPECT_FALSE(Has(install, ATK_STATE_FOCUSED));
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(install)), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(install), 0), "click");
    EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(Child(frame, 3))), 0);
    // Boxes on the screen, at the window's origin: what a click on the item hits, its button
    // picture (76 x 44 at 99, 241) and its caption beside it.
    gint x, y, width, height;
    atk_component_get_extents(ATK_COMPONENT(install), &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_EQ(x, 100 + 99);
    EXPECT_EQ(y, 50 + 241);
    EXPECT_EQ(height, 44);
    // The button picture ends at 100 + 99 + 76 = 275, so a right edge beyond 312 has to include
    // the caption.
    EXPECT_GT(x + width, 100 + 172 + 40) << "the caption is left out";
    atk_component_get_extents(ATK_COMPONENT(frame), &x, &y, &width, &height, ATK_XY_WINDOW);
    EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{0, 0, 600, 400}));
}

TEST_F(MenuAccessibility, FocusFollowsTheHighlightWithItsEvents)
{
    Start(kMenu);
    AtkObject* frame = Frame();
    AtkObject* more = Child(frame, 1);
    std::vector<std::pair<std::string, bool>> events;
    // The plus turns the lambda into a plain function pointer, which the cast in G_CALLBACK needs.
    const auto record = +[](AtkObject*, const char* state, gboolean value, gpointer data) {
        static_cast<std::vector<std::pair<std::string, bool>>*>(data)->emplace_back(state, value != FALSE);
    };
    g_signal_connect(more, "state-change", G_CALLBACK(record), &events);
    menu_.Form().ActivatedAt(true);
    // The first Tab highlights Install, the second More. Idle runs after both, and More reports a
    // single event.
    menu_.Backend().PressKey(VK_TAB);
    menu_.Backend().PressKey(VK_TAB);
    Idle();
    EXPECT_TRUE(Has(more, ATK_STATE_FOCUSED));
    EXPECT_FALSE(Has(Child(frame, 0), ATK_STATE_FOCUSED));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{{"focused", true}}));
    // The pointer moves it as the keyboard does; over the backdrop nothing has it.
    menu_.Backend().MoveMouse(20, 20);
    Idle();
    EXPECT_FALSE(Has(more, ATK_STATE_FOCUSED));
    EXPECT_EQ(events.back(), (std::pair<std::string, bool>{"focused", false}));
}

TEST_F(MenuAccessibility, TheClickActionTurnsThePageAndTheChildrenFollow)
{
    Start(kMenu);
    AtkObject* more = Child(Frame(), 1);
    int changes = 0;
    // The swapped connection passes the counter as the first argument; the signal's own arguments
    // are ignored.
    g_signal_connect_swapped(Frame(), "children-changed", G_CALLBACK(+[](int* count) { ++*count; }), &changes);
    ASSERT_TRUE(atk_action_do_action(ATK_ACTION(more), 0));
    // The click comes once the tool's call has returned.
    EXPECT_EQ(menu_.Form().PageIndex, 0);
    Idle();
    EXPECT_EQ(menu_.Form().PageIndex, 1);
    EXPECT_GT(changes, 0);
    const std::string copyright = "Copyright \u00A9 2001 Sample Corp. All rights reserved.";
    EXPECT_EQ(Items(), (std::vector<Shown>{{ATK_ROLE_PUSH_BUTTON, "Tools", ""}, {ATK_ROLE_LABEL, copyright, ""}}));
    // "More" is hidden on page 1: no longer showing, and its action does nothing.
    EXPECT_FALSE(Has(more, ATK_STATE_SHOWING));
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(more), 0));
}

TEST_F(MenuAccessibility, TheRunPauseIsBusyAndTakesNoAction)
{
    Start(kMenu);
    AtkObject* frame = Frame();
    AtkObject* install = Child(frame, 0);
    ASSERT_TRUE(atk_action_do_action(ATK_ACTION(install), 0));
    Idle();
    // The launch has happened and the pause has begun. It ends when the backend's clock moves on
    // by the RunDelay, so the busy state can be checked without real waiting.
    ASSERT_EQ(menu_.Backend().Launches().size(), 1u);
    EXPECT_TRUE(Has(frame, ATK_STATE_BUSY));
    EXPECT_FALSE(Has(install, ATK_STATE_SENSITIVE));
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(install), 0));
    menu_.Backend().Advance(1000);
    Idle();
    EXPECT_FALSE(Has(frame, ATK_STATE_BUSY));
    EXPECT_TRUE(Has(install, ATK_STATE_SENSITIVE));
}

// The focus is the window's while the window has the desktop's: it goes with the window to
// a box and comes back with it, told again so that a screen reader says the item again.
TEST_F(MenuAccessibility, TheFocusIsToldAgainWhenTheWindowIsActivatedAgain)
{
    Start(kMenu);
    AtkObject* install = Child(Frame(), 0);
    menu_.Backend().PressKey(VK_TAB);
    Idle();
    EXPECT_FALSE(Has(install, ATK_STATE_FOCUSED)) << "focused in a window without the desktop's focus";
    std::vector<bool> events;
    const auto record = +[](AtkObject*, const char* state, gboolean value, gpointer data) {
        if (g_str_equal(state, "focused"))
            static_cast<std::vector<bool>*>(data)->push_back(value != FALSE);
    };
    g_signal_connect(install, "state-change", G_CALLBACK(record), &events);
    // Idle follows each step, so its event is out before the next change.
    for (const bool active : {true, false, true}) {
        menu_.Form().ActivatedAt(active);
        Idle();
    }
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Has(install, ATK_STATE_FOCUSED));
}

// "More" from the keyboard: the focus moves to the new page's first item under its new
// name before the slot that had the focus is renamed, so only the new item is spoken.
TEST_F(MenuAccessibility, APageTurnedFromTheKeyboardTellsTheNewFocusBeforeTheRenames)
{
    // Slots 0 and 3 are filled on both pages, so the two buttons stay and are renamed: Install to
    // Tools, More to Home.
    Start("[ZVK-Menu]\nItem[0][0].Caption=Install\nItem[3][0].Caption=More\nItem[3][0].Command=next\n"
          "Item[0][1].Caption=Tools\nItem[3][1].Caption=Home\nItem[3][1].Command=home\n");
    AtkObject* frame = Frame();
    AtkObject* first = Child(frame, 0);
    AtkObject* fourth = Child(frame, 1);
    menu_.Form().ActivatedAt(true);
    menu_.Backend().PressKey(VK_TAB);
    menu_.Backend().PressKey(VK_TAB);
    Idle();
    ASSERT_TRUE(Has(fourth, ATK_STATE_FOCUSED));
    std::vector<std::string> told;
    const auto focus = +[](AtkObject* object, const char* state, gboolean value, gpointer data) {
        // The test of value leaves out the loss of focus. The name is read when the signal comes,
        // so "focus Tools" shows that the rename had happened by then.
        if (g_str_equal(state, "focused") && value)
            static_cast<std::vector<std::string>*>(data)->push_back(std::string("focus ") + atk_object_get_name(object));
    };
    const auto rename = +[](AtkObject* object, GParamSpec*, gpointer data) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::string("name ") + atk_object_get_name(object));
    };
    for (AtkObject* object : {first, fourth}) {
        g_signal_connect(object, "state-change", G_CALLBACK(focus), &told);
        g_signal_connect(object, "notify::accessible-name", G_CALLBACK(rename), &told);
    }
    menu_.Backend().PressKey(VK_RETURN);
    Idle();
    // The first slot, renamed, gets the focus; the slot that had it is renamed only then.
    EXPECT_EQ(told, (std::vector<std::string>{"name Tools", "focus Tools", "name Home"}));
}

// Keys go to the listeners a screen reader's bridge adds, as GTK hands them on, and one
// that takes a key keeps it from the menu.
TEST_F(MenuAccessibility, KeysReachTheKeyListenersWhichMayKeepThem)
{
    Start(kMenu);
    struct Heard {
        std::vector<std::pair<std::string, bool>> keys;  // the text, pressed
        bool keep = false;
    } heard;
    const guint id = atk_add_key_event_listener(
        [](AtkKeyEventStruct* event, gpointer data) -> gint {
            auto* seen = static_cast<Heard*>(data);
            seen->keys.emplace_back(event->string, event->type == ATK_KEY_EVENT_PRESS);
            // A nonzero return claims the key, and KeyEvent passes that answer on to its caller.
            return seen->keep;
        },
        &heard);
    ASSERT_NE(id, 0u);
    AccessibleKeyEvent tab;
    tab.keyval = 0xFF09;
    tab.text = "Tab";
    EXPECT_FALSE(layer_->KeyEvent(tab));
    heard.keep = true;
    tab.press = false;
    EXPECT_TRUE(layer_->KeyEvent(tab));
    // The listener holds the address of heard, a local, so it has to go before the test ends. keep
    // is still true here: the false below and the two recorded keys show that the listener is no
    // longer called.
    atk_remove_key_event_listener(id);
    EXPECT_FALSE(layer_->KeyEvent(tab));
    EXPECT_EQ(heard.keys, (std::vector<std::pair<std::string, bool>>{{"Tab", true}, {"Tab", false}}));
}

TEST_F(MenuAccessibility, TheFrameIsActiveWhileTheWindowHasTheDesktopsFocus)
{
    Start(kMenu);
    AtkObject* frame = Frame();
    int activations = 0;
    g_signal_connect_swapped(frame, "activate", G_CALLBACK(+[](int* count) { ++*count; }), &activations);
    EXPECT_FALSE(Has(frame, ATK_STATE_ACTIVE));
    menu_.Form().ActivatedAt(true);
    // Checked without Idle: the active state and the activate signal come at once with the call.
    EXPECT_TRUE(Has(frame, ATK_STATE_ACTIVE));
    EXPECT_EQ(activations, 1);
    menu_.Form().ActivatedAt(false);
    EXPECT_FALSE(Has(frame, ATK_STATE_ACTIVE));
}

TEST_F(MenuAccessibility, AClosedWindowLeavesTheApplicationEmpty)
{
    Start(kMenu);
    AtkObject* frame = Frame();
    // The reference held through Child keeps the frame's object alive after the window has ended,
    // so its defunct state can still be asked for.
    menu_.End();
    EXPECT_EQ(atk_object_get_n_accessible_children(layer_->Root()), 0);
    EXPECT_TRUE(Has(frame, ATK_STATE_DEFUNCT));
    EXPECT_EQ(atk_object_get_n_accessible_children(frame), 0);
}

}  // namespace
