// The headless backend's clock moves only when a test advances it, and then runs every
// timer that falls due on the way, in time order, as a real event loop would; TTimer on it
// fires, restarts and stops as its properties say.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/TApplication.h"
#include "platform/controls/TTimer.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Log = std::vector<std::string>;

// The callback holds the log and the backend by reference, so both must outlive the timer that
// runs it; the name is copied. The time is read when the callback runs, so within Advance(600) an
// entry "b@110" proves that the clock stood at 110 and had not yet jumped to the end.
std::function<void()> Note(Log& log, const HeadlessBackend& backend, const std::string& name)
{
    return [&log, &backend, name] { log.push_back(name + "@" + std::to_string(backend.Now())); };
}

TEST(ManualClock, RunsTimersInTheOrderTheyFallDueHoweverTheTimeIsSplit)
{
    // The 300 ms timer falls due at 300 and 600, the 110 ms one at 110, 220, 330, 440 and 550, the
    // 250 ms one at 250 and 500. No two share a moment, so the order does not depend on how ties
    // are broken.
    const Log expected = {"b@110", "b@220", "c@250", "a@300", "b@330", "b@440", "c@500", "b@550", "a@600"};
    // Each split adds up to 600. The second stops one short of a due time and then exactly on it
    // (99, then 110); the fourth ends its first three steps on due times: 110, 250 and 300.
    const std::vector<std::uint64_t> splits[] = {{600}, {99, 11, 490}, {300, 300}, {110, 140, 50, 300}, {599, 1}};
    for (const auto& steps : splits) {
        HeadlessBackend backend;
        Log log;
        backend.StartTimer(300, Note(log, backend, "a"));
        backend.StartTimer(110, Note(log, backend, "b"));
        backend.StartTimer(250, Note(log, backend, "c"));
        for (std::uint64_t step : steps)
            backend.Advance(step);
        EXPECT_EQ(log, expected) << "split into " << steps.size() << " steps";
        EXPECT_EQ(backend.Now(), 600u);
    }
}

TEST(ManualClock, NothingRunsBeforeItIsDue)
{
    HeadlessBackend backend;
    Log log;
    backend.StartTimer(100, Note(log, backend, "a"));
    backend.Advance(99);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(backend.Now(), 99u);
    backend.Advance(1);
    EXPECT_EQ(log, Log({"a@100"}));
    // The clock still stands at 100, the due time just served. The timer must already be set for
    // 200, or it would run a second time here.
    backend.Advance(0);
    EXPECT_EQ(log.size(), 1u) << "advancing by nothing runs nothing again";
}

// Callbacks start and stop timers while the clock runs: a timer may stop itself or another
// one, and one started on the way runs within the same advance when it falls due there.
TEST(ManualClock, TimersStartedAndStoppedByCallbacks)
{
    HeadlessBackend backend;
    Log log;
    // The ids are declared ahead of the callbacks, which capture them by reference: StartTimer
    // returns an id after its callback has been built. All are filled in before Advance runs the
    // first callback.
    std::uint64_t once = 0;
    std::uint64_t victim = 0;
    std::uint64_t starter = 0;
    once = backend.StartTimer(100, [&] {
        Note(log, backend, "once")();
        backend.StopTimer(once);
    });
    // Due at 200, but the stopper runs at 150 and takes it out first, so it has no entry in the
    // log.
    victim = backend.StartTimer(200, Note(log, backend, "victim"));
    backend.StartTimer(150, [&] {
        Note(log, backend, "stopper")();
        // Runs again at 300, when the victim is long stopped, so StopTimer is also called here
        // with an id that is no longer running.
        backend.StopTimer(victim);
    });
    starter = backend.StartTimer(120, [&] {
        Note(log, backend, "starter")();
        backend.StopTimer(starter);
        // Started at 120 with 50 ms, it runs at 170, 220 and 270 within the same advance; 320 lies
        // beyond the end.
        backend.StartTimer(50, Note(log, backend, "late"));
    });
    backend.Advance(300);
    EXPECT_EQ(log, Log({"once@100", "starter@120", "stopper@150", "late@170", "late@220", "late@270", "stopper@300"}));
    EXPECT_EQ(backend.RunningTimers(), 2u) << "the stopper and the late one";
}

// TTimer on the manual clock: a script of property changes at given times, and the times
// at which OnTimer fired up to the end.
struct TimerStep {
    // An absolute time on the test's clock, not a delay after the previous step, so a script must
    // be in ascending order.
    std::uint64_t at;
    std::function<void(TTimer&)> change;
};

struct TimerCase {
    const char* name;
    std::vector<TimerStep> script;
    std::uint64_t end;
    std::vector<std::uint64_t> fired;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const TimerCase& timer, std::ostream* out)
{
    *out << timer.name;
}

const auto kEnable = [](TTimer& timer) { timer.SetEnabled(true); };
const auto kDisable = [](TTimer& timer) { timer.SetEnabled(false); };
std::function<void(TTimer&)> Interval(unsigned milliseconds)
{
    return [milliseconds](TTimer& timer) { timer.SetInterval(milliseconds); };
}
std::function<void(TTimer&)> Every(unsigned milliseconds)
{
    return [milliseconds](TTimer& timer) {
        timer.SetInterval(milliseconds);
        timer.SetEnabled(true);
    };
}

class TimerTest : public testing::Test {
protected:
    void SetUp() override
    {
        timer_->OnTimer = [this](TObject*) { fired_.push_back(backend_.Now()); };
    }
    // The subtraction is unsigned: a time before Now() would wrap round to an enormous advance.
    void AdvanceTo(std::uint64_t time) { backend_.Advance(time - backend_.Now()); }

    // Declaration order matters: the application is built on the backend and the timer is created
    // by the application, and destruction runs the other way round.
    HeadlessBackend backend_;
    TApplication application_{backend_};
    TTimer* timer_ = application_.Create<TTimer>();
    std::vector<std::uint64_t> fired_;
};

class TimerScript : public TimerTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(TimerScript, FiresAsItsPropertiesSay)
{
    for (const TimerStep& step : GetParam().script) {
        // Timers due up to and including the step's time fire before the change is made.
        AdvanceTo(step.at);
        step.change(*timer_);
    }
    AdvanceTo(GetParam().end);
    EXPECT_EQ(fired_, GetParam().fired);
}

// A new interval counts from the change: 300 set at 250 gives 550 and 850. Setting the same one
// again leaves the beat alone, so the next firing is at 300 and not at 350. Enabling also starts a
// full interval: enabled at 330 with 100, the timer fires at 430 and 530.
INSTANTIATE_TEST_SUITE_P(
    Controls, TimerScript,
    testing::Values(
        TimerCase{"StartsDisabled", {}, 5000, {}},
        TimerCase{"DefaultIntervalIsOneSecond", {{0, kEnable}}, 3500, {1000, 2000, 3000}},
        TimerCase{"IntervalChangeRestartsFromNow", {{0, Every(100)}, {250, Interval(300)}}, 900, {100, 200, 550, 850}},
        TimerCase{"TheSameIntervalKeepsTheBeat", {{0, Every(100)}, {250, Interval(100)}}, 450, {100, 200, 300, 400}},
        TimerCase{"IntervalZeroNeverFires", {{0, Every(100)}, {150, Interval(0)}}, 1000, {100}},
        TimerCase{"IntervalBackFromZero", {{0, Every(100)}, {150, Interval(0)}, {420, Interval(100)}}, 700,
                  {100, 520, 620}},
        TimerCase{"DisablingStops", {{0, Every(100)}, {250, kDisable}}, 1000, {100, 200}},
        TimerCase{"EnablingAgainStartsAfresh", {{0, Every(100)}, {250, kDisable}, {330, kEnable}}, 600,
                  {100, 200, 430, 530}},
        TimerCase{"IntervalSetWhileDisabledCountsFromEnabling", {{0, Interval(100)}, {50, Interval(40)}, {60, kEnable}},
                  200, {100, 140, 180}}));

TEST_F(TimerTest, ATimerThatGoesStopsItsClock)
{
    {
        TTimer local(&application_);
        local.SetInterval(100);
        local.SetEnabled(true);
        // The fixture's own timer is still disabled and takes no part in this count.
        EXPECT_EQ(backend_.RunningTimers(), 1u);
    }
    EXPECT_EQ(backend_.RunningTimers(), 0u);
    // Spans ten intervals of the destroyed timer; a callback left behind in the backend would
    // reach into a dead object.
    backend_.Advance(1000);
}

TEST_F(TimerTest, AHandlerMayStopItsOwnTimer)
{
    timer_->OnTimer = [this](TObject* sender) {
        fired_.push_back(backend_.Now());
        static_cast<TTimer*>(sender)->SetEnabled(false);
    };
    timer_->SetInterval(300);
    timer_->SetEnabled(true);
    backend_.Advance(2000);
    // The advance spans six intervals, yet the handler runs once because it disables the timer
    // from inside its own call.
    EXPECT_EQ(fired_, std::vector<std::uint64_t>({300}));
    EXPECT_EQ(backend_.RunningTimers(), 0u);
}

TEST_F(TimerTest, AFailingHandlerShowsTheErrorBoxAndTheTimerGoesOn)
{
    application_.SetTitle("Disc");
    timer_->OnTimer = [this](TObject*) {
        fired_.push_back(backend_.Now());
        throw std::runtime_error("the handler failed");
    };
    timer_->SetInterval(100);
    timer_->SetEnabled(true);
    backend_.Advance(250);
    EXPECT_EQ(fired_, std::vector<std::uint64_t>({100, 200}));
    // One box for each of the two throws, and the exception does not escape from Advance. The box
    // adds a full stop to the message and takes the application's title as its caption.
    ASSERT_EQ(backend_.Boxes().size(), 2u);
    EXPECT_EQ(backend_.Boxes()[0].text, "the handler failed.");
    EXPECT_EQ(backend_.Boxes()[0].caption, "Disc");
}

}  // namespace
