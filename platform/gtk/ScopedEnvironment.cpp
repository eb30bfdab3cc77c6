/*
 * Swaps a process-wide value in and back out; overlapping instances must end in reverse order.
 */
#include "platform/gtk/ScopedEnvironment.h"

#include <cstdlib>

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name))
{
    // Copied, because setenv may invalidate getenv's pointer.
    if (const char* previous = std::getenv(name_.c_str()))
        previous_ = previous;
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // A variable that was set but empty comes back empty, not unset.
    if (previous_)
        setenv(name_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}
