#pragma once

#include <cstdint>

#include "platform/controls/TComponent.h"

// Raises OnTimer every Interval milliseconds while enabled (it starts disabled). An
// interval of 0 never fires.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    void Restart();
    void Stop();

    unsigned interval_ = 1000;
    bool enabled_ = false;
    std::uint64_t running_ = 0;
};
