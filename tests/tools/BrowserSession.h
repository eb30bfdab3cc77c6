#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Debian's headless Chromium driven over its DevTools pipe (descriptors 3 and 4 of the
// browser, one JSON message per NUL-terminated chunk), so a test can load a page and ask
// it questions without a server or a WebSocket library.
namespace browser_test {

// The browser's path, or nullopt when the machine has none.
std::optional<std::filesystem::path> FindChromium();

class BrowserSession {
public:
    // Starts the browser with a fresh profile under `profile`, one blank tab attached.
    BrowserSession(const std::filesystem::path& chromium, const std::filesystem::path& profile);
    ~BrowserSession();
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    bool Ready() const { return !session_.empty(); }
    bool Navigate(const std::string& url);
    // The value of a JavaScript expression as JSON text, or nullopt when it could not be
    // evaluated.
    std::optional<std::string> Evaluate(const std::string& expression);
    // Evaluates until the expression gives `expected` (as JSON text) or the time is up;
    // returns the last value seen.
    std::string WaitFor(const std::string& expression, const std::string& expected,
                        std::chrono::seconds timeout = std::chrono::seconds(60));

private:
    // Sends a command and returns the "result" member of its answer as JSON text.
    std::optional<std::string> Call(const std::string& method, const std::string& params, bool inSession);
    std::optional<std::string> ReadMessage(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int nextId_ = 1;
    std::string buffer_;
    std::string session_;
};

}  // namespace browser_test
