// A later start's request comes from another process of the same user, over a socket.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gtk/StartupNotification.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string request(reinterpret_cast<const char*>(data), size);
    const StartupNotification parsed = StartupNotification::FromRequest(request);
    // What was read out of a request reads back the same from the request it makes.
    const std::string again = parsed.Request();
    if (StartupNotification::FromRequest(again).Request() != again)
        std::abort();
    return 0;
}
