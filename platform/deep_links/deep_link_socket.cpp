/*
 * Passes a link from a newly started game to the one already running on the same data folder, over
 * a Unix stream socket. The sender connects, writes the raw bytes and closes; there is no length
 * field or reply, so the close marks the end. In the running game a worker thread takes one
 * connection at a time, checks the peer's user, reads and validates the link, and posts it to the
 * main thread, so the worker never calls DeepLinks itself. Listening first probes the path with
 * the sender's own connect, to tell a live game from a left-over file.
 */
#include "platform/deep_links.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kDeepLinkTag = "DeepLink";
constexpr int kDeepLinkReadTimeoutMs = 1000;

bool DeepLinkAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero byte, which the copy of size() + 1 bytes
    // includes. A longer path is refused rather than cut, as a cut one would name another file.
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A connection to the socket at `path`, or -1 when no game listens there.
int DeepLinkConnect(const std::string& path)
{
    sockaddr_un address{};
    if (!DeepLinkAddress(path, address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return fd;
    ::close(fd);
    return -1;
}

// Reads one link: everything the peer sends before it closes, up to one byte past the limit.
std::string DeepLinkRead(int fd)
{
    std::string link;
    char buffer[512];
    // Going on at exactly the limit lets a longer link grow past it, so that IsAcceptableDeepLink
    // refuses it instead of a link cut to 2048 bytes being delivered.
    while (link.size() <= kDeepLinkMaxBytes) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kDeepLinkReadTimeoutMs) <= 0) break;
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got <= 0) break;
        link.append(buffer, static_cast<std::size_t>(got));
    }
    return link;
}

bool DeepLinkPeerIsUs(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

class SocketListener final : public DeepLinkListener {
public:
    SocketListener(std::string socketPath, int listening, int wake[2], DeepLinks& deepLinks, MainThreadQueue& queue,
                   Logger& logger)
        : path(std::move(socketPath)), fd(listening), wakeRead(wake[0]), wakeWrite(wake[1]), links(deepLinks),
          mainThread(queue), log(logger), worker([this] { Serve(); })
    {
    }
    ~SocketListener() override
    {
        // One byte in the pipe ends the worker's endless poll. The join comes before the closes,
        // so that Serve does not go on using descriptors that are already closed.
        const char stop = 1;
        (void)!::write(wakeWrite, &stop, 1);
        worker.join();
        ::close(fd);
        ::close(wakeRead);
        ::close(wakeWrite);
        ::unlink(path.c_str());
    }

    const std::string& SocketPath() const override { return path; }

private:
    void Serve()
    {
        for (;;) {
            pollfd ready[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            if (::poll(ready, 2, -1) < 0) continue;
            if (ready[1].revents) return;
            if (!(ready[0].revents & POLLIN)) continue;
            const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            const bool ours = DeepLinkPeerIsUs(peer);
            const std::string link = ours ? DeepLinkRead(peer) : std::string();
            ::close(peer);
            Deliver(ours, link);
        }
    }

    void Deliver(bool ours, const std::string& link)
    {
        if (!ours || !IsAcceptableDeepLink(link)) {
            log.Warning("A deep link handed over was refused: " +
                            std::string(ours ? "it is empty, longer than 2 KB or holds control characters"
                                             : "it came from another user"),
                        kDeepLinkTag);
            return;
        }
        // The queued call holds this bare pointer and a copy of the link, so the DeepLinks object
        // must still exist when the call runs.
        DeepLinks* target = &links;
        mainThread.Post([target, link] { target->Activate(link); });
    }

    std::string path;
    int fd;
    int wakeRead;
    int wakeWrite;
    DeepLinks& links;
    MainThreadQueue& mainThread;
    Logger& log;
    // Declared last because members are built in this order: the thread starts during construction
    // and uses the fields above at once.
    std::thread worker;
};
}  // namespace

bool IsAcceptableDeepLink(std::string_view link)
{
    if (link.empty() || link.size() > kDeepLinkMaxBytes) return false;
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::unique_ptr<DeepLinkListener> ListenForDeepLinks(const std::string& dataFolder, DeepLinks& links,
                                                     MainThreadQueue& mainThread, Logger& log)
{
    const std::string path = Files::Combine(dataFolder, kDeepLinkSocketName);
    sockaddr_un address{};
    if (!DeepLinkAddress(path, address)) {
        log.Warning("No deep links while running: the socket path " + path + " is too long", kDeepLinkTag);
        return nullptr;
    }
    if (const int running = DeepLinkConnect(path); running >= 0) {
        ::close(running);
        log.Warning("No deep links while running: another game listens on " + path, kDeepLinkTag);
        return nullptr;
    }
    ::unlink(path.c_str());   // a socket left by a run that was killed
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int wake[2] = {-1, -1};
    // bind creates the file with the mode the umask leaves, 0600 here, so it is closed to other
    // users even before the chmod. The umask belongs to the whole process, so it is put back right
    // after.
    const mode_t previous = ::umask(0177);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(previous);
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 4) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        log.Warning("No deep links while running: " + path + ": " + std::strerror(errno), kDeepLinkTag);
        if (fd >= 0) ::close(fd);
        if (bound) ::unlink(path.c_str());
        return nullptr;
    }
    return std::make_unique<SocketListener>(path, fd, wake, links, mainThread, log);
}

bool HandOverDeepLink(const std::string& dataFolder, std::string_view link)
{
    const int fd = DeepLinkConnect(Files::Combine(dataFolder, kDeepLinkSocketName));
    if (fd < 0) return false;
    std::size_t sent = 0;
    while (sent < link.size()) {
        // MSG_NOSIGNAL turns a peer that closed early into a failed send instead of a SIGPIPE,
        // which by default ends the process. A send may take only part of the bytes, so the loop
        // goes on from sent.
        const ssize_t wrote = ::send(fd, link.data() + sent, link.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
    return sent == link.size();
}
