/*
 * Any change of interval or enabled state goes through Restart, which stops the running timer
 * before starting another, so an object has at most one.
 */
#include "platform/controls/TTimer.h"

#include "platform/controls/TApplication.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer()
{
    // The running callback holds a bare pointer to this object, so it must not outlast it.
    Stop();
}

void TTimer::SetInterval(unsigned interval)
{
    if (interval == interval_)
        return;
    interval_ = interval;
    Restart();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Restart();
}

void TTimer::Restart()
{
    Stop();
    if (!enabled_ || interval_ == 0 || !Application())
        return;
    running_ = Application()->StartTimer(interval_, [this] {
        if (OnTimer)
            OnTimer(this);
    });
}

void TTimer::Stop()
{
    if (running_ && Application())
        Application()->GetBackend().StopTimer(running_);
    // Zero stands for no running timer, which makes a second Stop harmless.
    running_ = 0;
}
