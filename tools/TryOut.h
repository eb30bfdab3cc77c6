#pragma once

// --try: the menu of the current directory opened on the desktop by the try-out window
// program (TryWindowMain.cpp), which this process becomes, so its output and exit status
// are the tool's. The window program is a program of its own so that the tool's other
// modes, which need no display, do not load the desktop's libraries. Returns only when it
// cannot be started: the exit status 2, having said why. `language` is the --lang option,
// checked; null without it, when the menu's language is the environment's.
int TryOut(const char* language);
