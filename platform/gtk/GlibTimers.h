#pragma once

#include <cstdint>
#include <functional>
#include <map>

// Repeating timers on GLib's main context. Ids are never reused, so stopping a timer that
// already ended, or one that never existed, does nothing.
class GlibTimers {
public:
    GlibTimers() = default;
    ~GlibTimers();
    GlibTimers(const GlibTimers&) = delete;
    GlibTimers& operator=(const GlibTimers&) = delete;

    std::uint64_t Start(unsigned milliseconds, std::function<void()> callback);
    // Safe from within the timer's own callback.
    void Stop(std::uint64_t id);

private:
    std::map<std::uint64_t, unsigned> sources_;  // id -> GLib source id
    std::uint64_t nextId_ = 1;
};
