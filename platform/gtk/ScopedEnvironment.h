#pragma once

#include <optional>
#include <string>

// Sets an environment variable for its own lifetime and then puts back what was there, so
// a switch meant for this process alone is not inherited by the programs it starts.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};
