#pragma once

#include <future>
#include <string>
#include <vector>

#include "presentation/MediumSnapshot.h"

class Backend;
class OpenAction;
class TApplication;

// Start-up and the event loop until the window closes: the menu window shows `medium`,
// which outlives it. A failure before the loop is shown in the error box and ends it.
// Commands the menu starts go to `openAction`.
void RunMenu(TApplication& application, OpenAction& openAction, const presentation::MediumSnapshot& medium);

// The medium of the current directory, loaded on a thread of its own while the display
// opens, for a display of full colour and the first of `languages` its settings file has
// sections for.
std::future<presentation::MediumSnapshot> StartLoadingMedium(std::vector<std::string> languages);

// The whole program on a backend: the medium as `loading` delivers it (loaded again where
// the display's depth reads another backdrop), RunMenu, then shutdown. The exit code is
// always 0.
int RunProgram(Backend& backend, OpenAction& openAction, std::future<presentation::MediumSnapshot> loading);
