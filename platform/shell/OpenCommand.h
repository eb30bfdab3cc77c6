#pragma once

#include <string>

#include "platform/shell/StartResult.h"

// The desktop's "open" action on a command written in a settings file: the whole text is
// one name (never split into a program and its arguments, never given to a shell),
// resolved like every other name the menu opens. Scripts run through their interpreter,
// ELF programs start directly (or through the dynamic loader where the medium gives no
// execute bits), other files and folders open in their default application, URIs in
// the application for their scheme, and a bare name found on PATH starts. Started
// programs run in the current directory and are not waited for.
//
// Its result is the start result as the menu expects it: above 32 when the start
// succeeded, 32 or less when it failed.
StartOutcome OpenCommand(const std::string& command);
