/*
 * Collects the startup notification texts sent to the root window, and which windows were mapped
 * before each was complete. Read drains the display's queue into the shared lists; Seen and
 * MappedBefore call it first, so they answer from all that has arrived.
 */
#include "tests/e2e/StartupMessages.h"

#include <algorithm>

StartupMessages::StartupMessages(Display* display) : display_(display)
{
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask | SubstructureNotifyMask);
    // The round trip puts the selection in force before the caller launches a program whose
    // messages matter.
    XSync(display_, False);
    begin_ = XInternAtom(display_, "_NET_STARTUP_INFO_BEGIN", False);
    more_ = XInternAtom(display_, "_NET_STARTUP_INFO", False);
}

const std::vector<std::string>& StartupMessages::Read()
{
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display_)) {
            mapped_.push_back(event.xmap.window);
            continue;
        }
        if (event.type != ClientMessage || (event.xclient.message_type != begin_ && event.xclient.message_type != more_))
            continue;
        if (event.xclient.message_type == begin_)
            partial_.clear();
        // An event carries 20 bytes: a text of 45 and its null take three, with partial_ holding
        // the start between events and calls.
        for (int index = 0; index < 20; ++index) {
            const char byte = event.xclient.data.b[index];
            if (byte == '\0') {
                messages_.push_back(partial_);
                // A copy of the list so far, at the same index as its message, which MappedBefore
                // relies on.
                mappedBefore_.push_back(mapped_);
                partial_.clear();
                break;
            }
            partial_ += byte;
        }
    }
    return messages_;
}

bool StartupMessages::Seen(const std::string& message)
{
    const std::vector<std::string>& seen = Read();
    return std::find(seen.begin(), seen.end(), message) != seen.end();
}

std::optional<std::vector<Window>> StartupMessages::MappedBefore(const std::string& message)
{
    const std::vector<std::string>& seen = Read();
    const auto found = std::find(seen.begin(), seen.end(), message);
    if (found == seen.end())
        return std::nullopt;
    return mappedBefore_[static_cast<std::size_t>(found - seen.begin())];
}
