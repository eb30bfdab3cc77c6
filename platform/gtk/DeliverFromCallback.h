#pragma once

#include <utility>

#include "platform/controls/TApplication.h"

// GLib and GDK call us from C, which no C++ exception may cross: whatever a callback raises
// is shown in the error box the way the event loop shows any failure of a handler.
// The form's application delivers it; a form without one has nobody to show a failure.
template <typename Handler>
void DeliverFromCallback(const TComponent& form, Handler&& handler) noexcept
{
    if (TApplication* application = form.Application())
        application->Deliver(std::forward<Handler>(handler));
    else
        handler();
}
