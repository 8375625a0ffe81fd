// Servers on 127.0.0.1 for the HTTP client's tests: a well-behaved one (the library's own server) and a raw
// one whose connections each run a script of bytes and pauses, for the peers the library would not play:
// endless bodies, drip feeding, compressed bombs. Waits are bounded polls of the main-thread queue: a request
// runs on a worker thread and a socket, which no harness clock can drive.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "RunUntil.h"

// Gives HTTP tests something to talk to on the loopback address and a fixture to talk through.
// `LocalServer` answers fixed routes with the library's server, and `RawServer` hands each
// accepted connection to a script on a thread of its own. Both take a port the system picks and
// build their addresses with `Url`. In `HttpFixture` the client works in the background and its
// answers wait in `mainThread` until the test drains that queue, so callbacks run on the test's
// own thread.
class LocalServer {
public:
    LocalServer()
    {
        server.Get("/text", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("Date", "Tue, 02 Jan 2024 03:04:05 GMT");
            // This header and the next send back what the server saw, so a test can check the
            // request from its response.
            response.set_header("X-Seen-Auth", request.get_header_value("Authorization"));
            response.set_header("X-Seen-Method", request.method);
            response.set_content("hello", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(100000, 'x'), "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Counted before the wait, so a test can tell that its request is being held.
            ++slowArrivals;
            std::unique_lock lock(mutex);
            // Holds the request for 3 s, or until the destructor sets `finished`. The predicate
            // deals with spurious wake-ups and lets a request that comes after shutdown began pass
            // at once.
            finish.wait_for(lock, std::chrono::seconds(3), [this] { return finished; });
            response.set_content("late", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body + " as " + request.get_header_value("Content-Type"), "text/plain");
        });
        server.Get("/cached", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("ETag", kEtag);
            // The comparison is with the whole header value, quotes included. A match gives an
            // empty 304; any other value, or no header, gets the full body.
            if (request.get_header_value("If-None-Match") == kEtag) response.status = 304;
            else response.set_content("fresh", "text/plain");
        });
        // /hop/N answers after N redirects, the last one relative to the server.
        server.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // /hop/2 leads to /hop/1, then /hop/0, which answers "arrived": N redirects and N + 1
            // requests.
            const int left = std::stoi(request.matches[1]);
            if (left == 0) response.set_content("arrived", "text/plain");
            else response.set_redirect("/hop/" + std::to_string(left - 1));
        });
        // The target comes from the query, so a test can send the client to whatever address it
        // likes.
        server.Get("/to", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(request.get_param_value("where"));
        });
        server.Post("/see-other", [](const httplib::Request&, httplib::Response& response) {
            // A 303 makes the client go on with GET, and /text has only a GET route. The 307 below
            // keeps method and body, which /echo needs as it accepts only POST.
            response.set_redirect("/text", 303);
        });
        server.Post("/temporary", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/echo", 307);
        });
        // Binding happens before the thread starts, so `port` is known once the constructor
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LocalServer()
    {
        {
            // Setting the flag under the lock keeps a /slow handler from missing it between
            // testing the predicate and going to sleep. Without the wake-up, shutdown could wait
            // up to 3 s for that handler.
            std::lock_guard lock(mutex);
            finished = true;
        }
        finish.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }
    static constexpr const char* kEtag = "\"v1\"";
    std::atomic<int> slowArrivals{0};

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable finish;
    bool finished = false;
};

// Every connection reads the request's head, then runs the script on the socket. The script's writes fail
// once the client has gone, which is how an endless script ends.
class RawServer {
public:
    // The script's side of one connection. It borrows the socket, which `Serve` closes, and the
    // server's stop flag, which outlives it because the destructor joins the connection threads.
    class Peer {
    public:
        explicit Peer(int socket, const std::atomic<bool>& stop) : fd(socket), stopping(stop) {}
        // `send` may take only part of the data: if it accepts 60 of 100 bytes, the loop goes
        // round with the other 40. False means the client has gone or the server is stopping, and
        // the script should end.
        bool Write(std::string_view bytes)
        {
            while (!bytes.empty() && !stopping) {
                // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
                // SIGPIPE and by default end the whole test program.
                const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (written <= 0) return false;
                sent += static_cast<std::size_t>(written);
                bytes.remove_prefix(static_cast<std::size_t>(written));
            }
            return !stopping;
        }
        // The stop flag is looked at only after the full sleep, so a long pause holds up the
        // server's destructor by as much.
        bool Pause(std::chrono::milliseconds pause)
        {
            std::this_thread::sleep_for(pause);
            return !stopping;
        }
        std::size_t sent = 0;
        std::string head;   // the request line and headers

    private:
        int fd;
        const std::atomic<bool>& stopping;
    };
    using Script = std::function<void(Peer&)>;

    explicit RawServer(Script connectionScript) : script(std::move(connectionScript))
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in `address` is zero, which lets the system choose one; `getsockname` then
        // writes the real one back.
        socklen_t length = sizeof(address);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener, 16);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        acceptor = std::thread([this] { Accept(); });
    }
    ~RawServer()
    {
        // The flag goes first so that scripts end and a late connection is turned away. Shutting
        // the listener down wakes the blocked `accept`. The acceptor must be joined before the
        // loop, since it is what adds to `connections`.
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        acceptor.join();
        for (std::thread& connection : connections) connection.join();
        ::close(listener);
    }
    std::string Url(std::string_view path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }
    // A connection's bytes are added when its script has ended, so a running script is not yet
    // included. They are bytes the socket accepted, not bytes the client read.
    std::size_t BytesSent() const { return sentTotal; }
    int Connections() const { return connectionCount; }

private:
    void Accept()
    {
        for (;;) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0 || stopping) {
                if (fd >= 0) ::close(fd);
                return;
            }
            ++connectionCount;
            connections.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd)
    {
        Peer peer(fd, stopping);
        // The head is read a byte at a time so that nothing past the blank line is consumed; a
        // request body stays in the socket. A client that closes early ends the loop with a
        // partial head.
        char byte = 0;
        while (!peer.head.ends_with("\r\n\r\n") && ::recv(fd, &byte, 1, 0) == 1) peer.head.push_back(byte);
        script(peer);
        // Added before the socket is shut, so a client that sees the connection end finds its
        // bytes already in the total.
        sentTotal += peer.sent;
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    Script script;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> sentTotal{0};
    std::atomic<int> connectionCount{0};
    std::thread acceptor;
    std::list<std::thread> connections;   // the acceptor's only, until it has been joined
};

struct HttpFixture : testing::Test {
    HttpFixture() { log.SetHandler(nullptr); }

    // Drains the queue until `done` holds, for at most `limit`.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        return RunUntil([&] { mainThread.Drain(); return done(); }, std::chrono::duration<double>(limit).count());
    }

    // Turns the callback into a return value. The handle has to live through the wait, because a
    // dropped request never calls back; its release on return also keeps a late answer from
    // writing to the dead `result`. If nothing arrives within 5 s the test fails and gets a
    // default response.
    HttpResponse Fetch(HttpRequest request)
    {
        std::optional<HttpResponse> result;
        HttpRequestHandle handle = client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
        EXPECT_TRUE(DrainUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResponse{});
    }

    LocalServer server;
    MainThreadQueue mainThread;
    Logger log;
    // Declared last and so destroyed first, while the queue and log it refers to still exist.
    HttpClient client{mainThread, log};
};
