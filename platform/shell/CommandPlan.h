#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/StartResult.h"

// What the "open" action does with one command, decided from what the command names:
// the resolved entry's kind and first bytes, or the command's own form (a URI, a bare
// program name).
struct CommandPlan {
    enum class Way {
        StartProgram,       // `arguments`: the program's path, then its arguments
        OpenInApplication,  // `uri`: a document's or folder's file URI, or the command's own URI
        Refuse,             // `failure`: why nothing can be started
    };
    Way way = Way::Refuse;
    std::vector<std::string> arguments;
    std::string uri;
    std::int32_t failure = 0;
    // What the command names, and what starting it relies on besides that file (the
    // interpreter or loader, or the URI's scheme), for the words of a failure.
    StartSubject subject = StartSubject::Nothing;
    std::string needed;
    // The entry the command names, resolved as the menu resolves names, whether or not it
    // exists; empty for an empty command.
    std::string entry;
};

// A command of the menu, whose names are relative to the current directory.
CommandPlan PlanCommand(const std::string& command);
// The same with names relative to `folder`, as the medium's root is when the menu runs there.
CommandPlan PlanCommandIn(const std::string& folder, const std::string& command);

// A URI scheme as RFC 3986 writes it (a letter, then letters, digits, "+", "-" or "."),
// followed by ":". The scheme has at least two characters, so that a Windows drive
// letter ("C:\setup.exe") is no scheme.
bool IsUri(std::string_view command);
