#pragma once

class Backend;
class TApplication;

// Start-up up to the event loop: the application with an empty title and its icon, then the
// menu window, created hidden. Failures leave it.
void CreateMenuWindow(TApplication& application);

// The whole program on a backend: start-up, the event loop until the window closes, and
// shutdown. A failure before the loop is shown in the error box. The exit code is always 0.
int RunProgram(Backend& backend);
