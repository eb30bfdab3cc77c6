/*
 * Passes a shell command to OpenCommand and returns its result unchanged.
 */
#include "platform/controls/Backend.h"

#include "platform/shell/OpenAction.h"

std::int32_t Backend::ShellExecuteOpen(const std::string& command)
{
    return OpenCommand(command);
}
