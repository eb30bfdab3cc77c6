/*
 * Builds what starting a child process needs: this process's variables with the changes applied,
 * then a pointer array over such texts.
 */
#include "tests/e2e/ProcessEnvironment.h"

#include <unistd.h>

#include <map>

std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // Only the first equals sign splits, so A=b=c gives A the value b=c.
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    // Each pointer goes into a string's own buffer, so the loop must take references, not copies.
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
