#pragma once

class Backend;
class OpenAction;
class TApplication;
namespace presentation {
struct MediumSnapshot;
}

// Start-up and the event loop until the window closes: the menu window shows `medium`,
// which outlives it. A failure before the loop is shown in the error box and ends it.
// Commands the menu starts go to `openAction`.
void RunMenu(TApplication& application, OpenAction& openAction, const presentation::MediumSnapshot& medium);

// The whole program on a backend: the medium of the current directory loaded, RunMenu,
// then shutdown. The exit code is always 0.
int RunProgram(Backend& backend, OpenAction& openAction);
