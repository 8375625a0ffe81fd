// The HTTP server of the online-services app: binds 127.0.0.1 only, answers the registered routes and 404 to
// anything else. Port 0 takes any free port; port() tells which.
//
// One thread serves every connection without blocking on any of them, so clients that connect and wait, or send
// their request a line at a time, hold no one else up: each connection has a time for its request's head, for
// its body, for taking the answer and for waiting idle between requests, after which it is closed. A body
// longer than its route takes (a few KB for routes that take none) is refused with 413 before it is read. At the
// connection limit a new client pushes out the one that has waited longest. Handlers run on that thread and
// answer at once, or hand over a deferred answer (a long poll) that the thread asks until it is ready. A streamed body (a pack file) is sent as the client takes it and at its own pace: its time
// for taking the answer counts from the last bytes the client took, and the stream's own waits do not count.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "ServiceRoutes.h"

struct ServicesServerLimits {
    double headSeconds = 5.0;            // from a request's first byte to the end of its head
    double bodySeconds = 10.0;           // from the end of the head to the end of the body
    double writeSeconds = 10.0;          // for the client to take the whole answer
    double idleSeconds = 5.0;            // a connection with no request under way
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxConnections = 1024;   // lowered to what the process may open
};

// One line per request once its answer has ended: method, path without the query, status, body bytes sent.
using ServicesRequestLog = std::function<void(const std::string&)>;

class ServicesServer {
public:
    explicit ServicesServer(ServiceRoutes routes, ServicesServerLimits limits = {}, ServicesRequestLog requestLog = {});
    ~ServicesServer();   // stops
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds and starts answering; the error text when the port cannot be had.
    std::string Start(int port);
    void Stop();
    int port() const { return boundPort; }
    static constexpr const char* kHost = "127.0.0.1";

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int boundPort = 0;
};
