#pragma once

#include <cstdint>
#include <string>

#include "platform/shell/StartResult.h"

// What the menu calls to start a command: the desktop's "open" action on the real desktop,
// a recording stand-in under test. The result is a start result: above 32 when the start
// succeeded, 32 or less when it failed.
class OpenAction {
public:
    virtual ~OpenAction() = default;
    virtual std::int32_t ShellExecuteOpen(const std::string& command) = 0;
    // Why the last start failed, in words for the person who clicked (StartFailureReason).
    virtual std::string FailureReason() const = 0;
};

// The desktop's own "open" action (OpenCommand).
class DesktopOpenAction final : public OpenAction {
public:
    std::int32_t ShellExecuteOpen(const std::string& command) override;
    std::string FailureReason() const override;

private:
    StartOutcome last_;
};
