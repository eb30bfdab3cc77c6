#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/ProcessEnvironment.h"

// A program started for a measurement: the moment just before its exec, and what the
// kernel knows of it while it runs (its CPU time, its peak resident memory). Its output goes
// to /dev/null. It is killed when the object goes away, unless it has ended.
class MeasuredProcess {
public:
    using Environment = EnvironmentChanges;

    MeasuredProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                    const Environment& changes);
    ~MeasuredProcess();
    MeasuredProcess(const MeasuredProcess&) = delete;
    MeasuredProcess& operator=(const MeasuredProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    std::chrono::steady_clock::time_point StartedAt() const { return startedAt_; }
    bool Running();

    // User plus system time of every thread so far, in clock ticks (/proc/PID/stat).
    std::optional<long long> CpuTicks() const;
    // Time on a CPU of every thread so far, in nanoseconds (/proc/PID/task/*/schedstat).
    std::optional<long long> CpuNanoseconds() const;
    // The peak resident set so far, in KiB (VmHWM of /proc/PID/status).
    std::optional<long> PeakResidentKiB() const;

    // Waits for the end within the timeout, then kills; the exit code, none if killed.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    // Collects the ended child (waitpid with these options); whether it has ended.
    bool Reap(int options);

    pid_t pid_ = -1;
    bool ended_ = false;
    std::optional<int> exitCode_;
    std::chrono::steady_clock::time_point startedAt_;
};
