#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

// The start-up notification messages broadcast on the root window so far, each whole
// (the protocol cuts a message into 20-byte pieces, the first sent as ..._BEGIN).
class StartupMessages {
public:
    // Listens from now on, on the test's own connection to the server.
    explicit StartupMessages(Display* display);

    // Whether the message has come by now.
    bool Seen(const std::string& message);
    // The top-level windows the server had mapped before the message came (the server
    // tells both in the order they happened), or none while it has not come.
    std::optional<std::vector<Window>> MappedBefore(const std::string& message);

private:
    const std::vector<std::string>& Read();

    Display* display_;
    Atom begin_;
    Atom more_;
    std::string partial_;
    std::vector<std::string> messages_;
    // For each message, the windows mapped before it.
    std::vector<std::vector<Window>> mappedBefore_;
    std::vector<Window> mapped_;
};
