/*
 * Runs a headless browser as a child process and talks to it in JSON messages over two pipes. The
 * constructor starts it, opens a tab and attaches to it; the session id from that last step marks
 * the object as ready and goes along with each later page command. Every command passes through
 * one call that writes a numbered message and reads until the answer with that number arrives.
 * Bytes read beyond one message wait in a shared buffer for the next read, so calls have to be
 * made one at a time.
 */
#include "BrowserSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <json-glib/json-glib.h>

#include <thread>

namespace browser_test {

namespace {

using Clock = std::chrono::steady_clock;

// A member of a JSON object as JSON text, or nullopt when the text is no object or has no
// such member.
std::optional<std::string> Member(const std::string& json, const char* name)
{
    // The result is JSON text again, so nested members are reached by calling this repeatedly, and
    // a string keeps its quotes.
    JsonParser* parser = json_parser_new();
    std::optional<std::string> member;
    if (json_parser_load_from_data(parser, json.c_str(), static_cast<gssize>(json.size()), nullptr)) {
        JsonNode* root = json_parser_get_root(parser);
        if (JSON_NODE_HOLDS_OBJECT(root) && json_object_has_member(json_node_get_object(root), name)) {
            gchar* text = json_to_string(json_object_get_member(json_node_get_object(root), name), FALSE);
            member = text;
            g_free(text);
        }
    }
    g_object_unref(parser);
    return member;
}

std::string Quoted(const std::string& text)
{
    // The JSON library does the escaping, so quotes and backslashes in scripts or URLs can't break
    // the message. The text ends at its first NUL.
    JsonNode* node = json_node_new(JSON_NODE_VALUE);
    json_node_set_string(node, text.c_str());
    gchar* json = json_to_string(node, FALSE);
    std::string quoted = json;
    g_free(json);
    json_node_unref(node);
    return quoted;
}

std::string Unquoted(const std::string& json)
{
    JsonParser* parser = json_parser_new();
    std::string text;
    // Text that can't be parsed, null and values that are no string all give an empty string,
    // which the constructor turns into a session that is not ready.
    if (json_parser_load_from_data(parser, json.c_str(), static_cast<gssize>(json.size()), nullptr) &&
        JSON_NODE_HOLDS_VALUE(json_parser_get_root(parser)))
        text = json_node_get_string(json_parser_get_root(parser)) ? json_node_get_string(json_parser_get_root(parser)) : "";
    g_object_unref(parser);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> FindChromium()
{
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (access(candidate, X_OK) == 0)
            return std::filesystem::path(candidate);
    }
    return std::nullopt;
}

BrowserSession::BrowserSession(const std::filesystem::path& chromium, const std::filesystem::path& profile)
{
    int commands[2], answers[2];
    // Close-on-exec keeps these descriptors out of other programs that this process may start.
    if (pipe2(commands, O_CLOEXEC) != 0)
        return;
    if (pipe2(answers, O_CLOEXEC) != 0) {
        close(commands[0]);
        close(commands[1]);
        return;
    }
    std::vector<std::string> arguments = {chromium.string(),
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--user-data-dir=" + profile.string(),
                                          "--remote-debugging-pipe",
                                          "about:blank"};
    // The browser's sandbox refuses to start as root, which CI is.
    if (geteuid() == 0)
        arguments.insert(arguments.begin() + 1, "--no-sandbox");
    // The pointers refer into `arguments`, so that list must not change from here on. execv needs
    // the closing null.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // Puts the browser in a process group of its own, so that the destructor can signal its
        // helper processes along with it.
        setpgid(0, 0);
        dup2(commands[0], 3);
        dup2(answers[1], 4);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers and buffer
        // flushes copied from the parent.
        _exit(127);
    }
    // The parent gives up the browser's ends. If it kept the write end of the answers open,
    // reading would never see the end of the file after the browser died.
    close(commands[0]);
    close(answers[1]);
    toBrowser_ = commands[1];
    fromBrowser_ = answers[0];
    if (pid_ < 0)
        return;
    // A tab of our own rather than the one the browser opens itself, which may not be
    // there yet when the pipe first answers.
    const auto created = Call("Target.createTarget", "{\"url\":\"about:blank\"}", false);
    if (!created)
        return;
    // A missing member becomes an empty JSON string, so a failure on the way leaves session_ empty
    // and Ready() false instead of throwing.
    const std::string targetId = Unquoted(Member(*created, "targetId").value_or("\"\""));
    const auto attached = Call("Target.attachToTarget", "{\"targetId\":" + Quoted(targetId) + ",\"flatten\":true}", false);
    if (attached)
        session_ = Unquoted(Member(*attached, "sessionId").value_or("\"\""));
}

BrowserSession::~BrowserSession()
{
    // Works for a session that was only partly started too: descriptors and process id stay
    // negative until they are set.
    if (toBrowser_ >= 0)
        close(toBrowser_);
    if (fromBrowser_ >= 0)
        close(fromBrowser_);
    if (pid_ > 0) {
        kill(-pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        // waitpid gives 0 while the browser still runs, and also collects it once it has ended.
        // After 10 seconds the whole group is killed outright, and the wait that follows leaves no
        // zombie.
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(-pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

std::optional<std::string> BrowserSession::ReadMessage(Clock::time_point deadline)
{
    for (;;) {
        // One read may bring part of a message or several. With \"A\", NUL, \"B\" in the buffer, A
        // is returned and B stays until its own NUL arrives. A message already complete is
        // returned even after the deadline.
        const std::size_t end = buffer_.find('\0');
        if (end != std::string::npos) {
            std::string message = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd ready{fromBrowser_, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, and the check of the time left ends
        // the loop.
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            continue;
        char chunk[65536];
        const ssize_t count = read(fromBrowser_, chunk, sizeof chunk);
        if (count <= 0)
            return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(count));
    }
}

std::optional<std::string> BrowserSession::Call(const std::string& method, const std::string& params, bool inSession)
{
    const int id = nextId_++;
    std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":" + Quoted(method) + ",\"params\":" + params +
                          (inSession ? ",\"sessionId\":" + Quoted(session_) : "") + "}";
    message.push_back('\0');
    // A pipe may take only part of a long message, so writing goes on until all of it is through,
    // NUL included.
    for (std::size_t written = 0; written < message.size();) {
        const ssize_t count = write(toBrowser_, message.data() + written, message.size() - written);
        if (count <= 0)
            return std::nullopt;
        written += static_cast<std::size_t>(count);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    // Events and the answers to nothing we wait for arrive in between.
    while (const auto answer = ReadMessage(deadline)) {
        // Events carry no id and never match. A late answer to a call that gave up carries an
        // older number, so it is dropped here too. An answer that reports an error has no
        // \"result\" and gives nullopt.
        if (Member(*answer, "id") == std::to_string(id))
            return Member(*answer, "result");
    }
    return std::nullopt;
}

bool BrowserSession::Navigate(const std::string& url)
{
    // True means that the browser answered the command, not that the page has loaded; WaitFor can
    // poll for that.
    return Ready() && Call("Page.navigate", "{\"url\":" + Quoted(url) + "}", true).has_value();
}

std::optional<std::string> BrowserSession::Evaluate(const std::string& expression)
{
    const auto result = Call("Runtime.evaluate", "{\"expression\":" + Quoted(expression) + ",\"returnByValue\":true}", true);
    if (!result)
        return std::nullopt;
    // Call has already taken off the outer \"result\"; the command's own reply holds another one.
    // For 1+1 that is an object with the value 2, returned as the text 2. An undefined result has
    // no value and gives nullopt.
    const auto value = Member(*result, "result");
    if (!value)
        return std::nullopt;
    return Member(*value, "value");
}

std::string BrowserSession::WaitFor(const std::string& expression, const std::string& expected, std::chrono::seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::string last;
    while (Clock::now() < deadline) {
        // A failed evaluation counts as an empty text and is tried again. The deadline is checked
        // only between evaluations, so a slow one can overrun it, and with a timeout of zero
        // nothing is evaluated. An expected string needs its JSON quotes.
        last = Evaluate(expression).value_or("");
        if (last == expected)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return last;
}

}  // namespace browser_test
