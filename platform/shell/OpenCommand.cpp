/*
 * Plans a command, carries the plan out in one of three ways, and keeps the outcome of the last
 * start so that its failure can be put into words afterwards.
 */
#include "platform/shell/OpenCommand.h"

#include "platform/shell/CommandPlan.h"
#include "platform/shell/OpenAction.h"
#include "platform/shell/OpenInApplication.h"
#include "platform/shell/StartProgram.h"
#include "platform/shell/StartResult.h"

namespace {

StartOutcome Carry(const CommandPlan& plan)
{
    switch (plan.way) {
    case CommandPlan::Way::StartProgram:
        return StartProgram(plan.arguments);
    case CommandPlan::Way::OpenInApplication:
        return OpenInApplication(plan.uri);
    case CommandPlan::Way::Refuse:
        return {plan.failure};
    }
    return {};
}

}  // namespace

StartOutcome OpenCommand(const std::string& command)
{
    const CommandPlan plan = PlanCommand(command);
    StartOutcome outcome = Carry(plan);
    // Carry fills in only the result. Without these two fields a script whose interpreter is
    // missing would be reported as "no such file on this medium".
    outcome.subject = plan.subject;
    outcome.needed = plan.needed;
    return outcome;
}

std::int32_t DesktopOpenAction::ShellExecuteOpen(const std::string& command)
{
    last_ = OpenCommand(command);
    return last_.result;
}

std::string DesktopOpenAction::FailureReason() const
{
    return StartFailureReason(last_);
}
