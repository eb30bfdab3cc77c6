#pragma once

class Backend;
class OpenAction;
class TApplication;

// Start-up and the event loop until the window closes. A failure before the loop is shown
// in the error box and ends it. Commands the menu starts go to `openAction`.
void RunMenu(TApplication& application, OpenAction& openAction);

// The whole program on a backend: RunMenu, then shutdown. The exit code is always 0.
int RunProgram(Backend& backend, OpenAction& openAction);
