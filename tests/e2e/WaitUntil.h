#pragma once

#include <chrono>
#include <thread>

// Deadlines of the end-to-end tests: generous, since a loaded two-core machine running a
// sanitised build may take seconds to bring a window up. A wait ends as soon as its
// condition holds, so a fast machine is not slowed down.
inline constexpr std::chrono::milliseconds kPatience{30000};

// Polls `done` until it holds or the timeout has passed; whether it held.
template <typename Condition>
bool WaitUntil(Condition&& done, std::chrono::milliseconds timeout = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
