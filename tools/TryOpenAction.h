#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/shell/CommandPlan.h"
#include "platform/shell/OpenAction.h"
#include "platform/shell/OpenInApplication.h"
#include "platform/shell/StartResult.h"

// A command of the menu as the "open" action would take it, found out without starting
// anything: its plan, the outcome a start would have, and for a file, folder or address to
// open, the application the desktop would open it in.
struct TriedCommand {
    CommandPlan plan;
    StartOutcome outcome;
    std::optional<DesktopApplication> application;
};

// Plans the command as the "open" action does (names relative to the current directory),
// then looks whether what the plan would start is there: the program or interpreter it
// executes, the application for what it opens.
TriedCommand TryCommand(const std::string& command);

// The line the try-out prints for a command:
//   try: "COMMAND" -> FILE: HOW
// COMMAND as the settings write it (control characters as \xNN), FILE the absolute path of
// what it names, or "none" (with where it was looked for), HOW what would start it, or
// "not started: " with the reason the warning box gives.
std::string TryLine(const std::string& command, const TriedCommand& tried);

// The "open" action of the try-out window: it starts nothing, prints the command's line at
// once (a script reading the output sees every click as it happens) and answers as the
// start would have, so the menu pauses or shows its warning box as it would.
class TryOpenAction final : public OpenAction {
public:
    explicit TryOpenAction(std::FILE* output) : output_(output) {}

    std::int32_t ShellExecuteOpen(const std::string& command) override;
    std::string FailureReason() const override;

private:
    std::FILE* output_;
    StartOutcome last_;
};
