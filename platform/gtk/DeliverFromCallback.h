#pragma once

#include <utility>

#include "platform/controls/TApplication.h"

// GLib and GDK call us from C, which no C++ exception may cross: whatever a callback raises
// is shown in the error box the way the event loop shows any failure of a handler.
template <typename Handler>
void DeliverFromCallback(Handler&& handler) noexcept
{
    if (Application)
        Application->Deliver(std::forward<Handler>(handler));
    else
        handler();
}
