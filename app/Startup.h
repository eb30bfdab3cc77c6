#pragma once

class Backend;
class TApplication;

// Start-up and the event loop until the window closes. A failure before the loop is shown
// in the error box and ends it.
void RunMenu(TApplication& application);

// The whole program on a backend: RunMenu, then shutdown. The exit code is always 0.
int RunProgram(Backend& backend);
