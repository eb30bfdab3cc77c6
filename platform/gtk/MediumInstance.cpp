#include "platform/gtk/MediumInstance.h"

#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// A request ends with an empty line; one larger than this is no request of ours.
constexpr std::size_t kRequestLimit = 4096;
constexpr const char* kRequestEnd = "\n\n";
constexpr const char* kAnswer = "ok\n";
// How long a later start waits for the open menu's answer before it opens a window of its
// own: the open menu answers from its main loop, which a box or a launch may hold a moment.
constexpr int kAnswerTimeoutMs = 3000;

// The display this process is going to open, as the menu chooses it.
std::string DisplayName()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return std::string(variable) + "=" + value;
    }
    return {};
}

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The abstract socket's address: user, display and medium folder, the last two hashed so
// that any folder name fits and none can be read off the name.
std::optional<SocketAddress> Address()
{
    std::error_code error;
    const std::filesystem::path medium = std::filesystem::canonical(std::filesystem::current_path(error), error);
    if (error)
        return std::nullopt;
    const std::string key = DisplayName() + '\n' + medium.string();
    gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, key.c_str(), static_cast<gssize>(key.size()));
    const std::string name = "discmenu-" + std::to_string(getuid()) + "-" + std::string(digest, 32);
    g_free(digest);
    SocketAddress socket;
    socket.address.sun_family = AF_UNIX;
    // The leading zero byte puts the name in the abstract namespace, where its length is
    // part of it.
    std::memcpy(socket.address.sun_path + 1, name.data(), name.size());
    socket.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return socket;
}

bool PeerIsThisUser(int descriptor)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

struct Descriptor {
    int value;
    explicit Descriptor(int opened) : value(opened) {}
    ~Descriptor()
    {
        if (value >= 0)
            close(value);
    }
};

bool WriteAll(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = send(descriptor, text.data() + written, text.size() - written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// A connection being read: what has come so far.
struct Connection {
    std::function<void(const std::string&)>* present;
    std::string received;
};

}  // namespace

bool MediumInstance::HandToOpenMenu(const std::string& request)
{
    const std::optional<SocketAddress> address = Address();
    if (!address)
        return false;
    Descriptor client(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (client.value < 0 ||
        connect(client.value, reinterpret_cast<const sockaddr*>(&address->address), address->length) != 0)
        return false;
    // A name held by someone else's process is no menu of ours to hand a start to.
    if (!PeerIsThisUser(client.value) || !WriteAll(client.value, request + kRequestEnd))
        return false;
    std::string answer;
    while (answer.size() < std::strlen(kAnswer)) {
        pollfd ready{client.value, POLLIN, 0};
        if (poll(&ready, 1, kAnswerTimeoutMs) <= 0)
            return false;
        char buffer[16];
        const ssize_t count = recv(client.value, buffer, sizeof buffer, 0);
        if (count <= 0)
            return false;
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    return answer.rfind(kAnswer, 0) == 0;
}

MediumInstance::MediumInstance(std::function<void(const std::string&)> present) : present_(std::move(present))
{
    const std::optional<SocketAddress> address = Address();
    if (!address)
        return;
    listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening_ < 0)
        return;
    if (bind(listening_, reinterpret_cast<const sockaddr*>(&address->address), address->length) != 0 ||
        listen(listening_, 4) != 0) {
        close(listening_);
        listening_ = -1;
        return;
    }
    source_ = g_unix_fd_add(listening_, G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(OnConnection), this);
}

MediumInstance::~MediumInstance()
{
    if (source_)
        g_source_remove(source_);
    if (listening_ >= 0)
        close(listening_);
}

int MediumInstance::OnConnection(int descriptor, unsigned, void* data)
{
    auto* instance = static_cast<MediumInstance*>(data);
    const int accepted = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (accepted < 0)
        return G_SOURCE_CONTINUE;
    if (!PeerIsThisUser(accepted)) {
        close(accepted);
        return G_SOURCE_CONTINUE;
    }
    // The request is read as it comes, so a peer that connects and says nothing holds up
    // nothing; the connection closes with the source.
    auto* connection = new Connection{&instance->present_, {}};
    g_unix_fd_add_full(G_PRIORITY_DEFAULT, accepted, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                       reinterpret_cast<GUnixFDSourceFunc>(OnRequest), connection, [](gpointer owned) {
                           delete static_cast<Connection*>(owned);
                       });
    return G_SOURCE_CONTINUE;
}

int MediumInstance::OnRequest(int descriptor, unsigned, void* data)
{
    auto* connection = static_cast<Connection*>(data);
    char buffer[512];
    const ssize_t count = recv(descriptor, buffer, sizeof buffer, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return G_SOURCE_CONTINUE;
    if (count > 0)
        connection->received.append(buffer, static_cast<std::size_t>(count));
    const std::size_t end = connection->received.find(kRequestEnd);
    if (end == std::string::npos && count > 0 && connection->received.size() <= kRequestLimit)
        return G_SOURCE_CONTINUE;
    if (end != std::string::npos) {
        (*connection->present)(connection->received.substr(0, end));
        WriteAll(descriptor, kAnswer);
    }
    close(descriptor);
    return G_SOURCE_REMOVE;
}
