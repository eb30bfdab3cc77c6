#include "platform/shell/FileStart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::optional<std::vector<std::byte>> ReadFileStart(const std::string& path, std::size_t limit)
{
    // Checking the kind before opening keeps devices from being opened at all (opening
    // some has effects of its own); O_NONBLOCK keeps an entry swapped for a FIFO in
    // between from waiting for a writer, and the check on the descriptor refuses it.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::vector<std::byte>> bytes;
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.emplace(limit);
        std::size_t filled = 0;
        while (filled < limit) {
            const ssize_t got = read(descriptor, bytes->data() + filled, limit - filled);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                bytes.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        if (bytes) {
            bytes->resize(filled);
        }
    }
    close(descriptor);
    return bytes;
}
