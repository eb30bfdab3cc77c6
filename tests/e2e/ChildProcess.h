#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/ProcessEnvironment.h"
#include "tests/support/files/TemporaryFolder.h"

// Whether a program of that name is on PATH.
bool ProgramOnPath(const std::string& name);

// How to start a program under test.
struct ChildOptions {
    std::vector<std::string> argv;           // argv[0] is looked up on PATH when it has no "/"
    std::filesystem::path workingDirectory;  // empty: the test's own
    // Changes to the test's environment: a value sets the variable, none removes it.
    EnvironmentChanges environment;
    int inheritedDescriptor = -1;            // one descriptor of ours the child keeps open
};

// A program under test in a process group of its own, its output captured to files. It is
// ended, with everything it started, when the object goes away, so no test leaves a
// process behind, whatever it asserted.
class ChildProcess {
public:
    explicit ChildProcess(const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Started() const { return pid_ > 0; }

    // The exit code once the child has ended within the timeout (128 + the signal's number
    // when a signal ended it), else none.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running();
    // Asks the whole group to end, then forces it after the timeout.
    void Terminate(std::chrono::milliseconds grace);

    std::string StandardOutput() const;
    std::string StandardError() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    TemporaryFolder captureFolder_{"e2e-child"};
};
