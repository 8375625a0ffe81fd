/*
 * Serves HTTP on one thread: a poll loop takes each non-blocking connection through Idle, Head,
 * Body, perhaps Wait, then Write and back to Idle. Read collects bytes and calls Advance, which
 * parses the head, waits for the body and runs the handler; Answer formats the result and Write
 * sends it, then calls Advance for a request already received. Handlers run on the loop thread, so
 * one that blocks holds up every client; long waits belong in a deferred answer or a stream. Start
 * sets up sockets and thread, and Stop joins the thread before closing them.
 */
#include "ServicesServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <thread>
#include <vector>

#include "HttpRequestHead.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kPollMilliseconds = 50;        // how late a time limit may be noticed
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kSpareDescriptors = 32;   // left to the rest of the process at the connection limit
const std::string kUnreadPart = "-";   // the log's method or path of a request whose head did not read
constexpr std::size_t kStreamChunk = std::size_t{256} << 10;   // a streamed body is asked for this much at a time

// A code outside the table still gets a full status line: 422 goes out as "HTTP/1.1 422 Status".
const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The text is put into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters.
ServiceResponse Refusal(int status, const std::string& why)
{
    return ServiceResponse{status, {}, R"({"error":")" + why + "\"}"};
}

std::string Format(const ServiceResponse& response, bool withBody, bool close)
{
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    if (!response.body.empty() || response.stream) out += "Content-Type: " + response.contentType + "\r\n";
    // The length is that of the full body even when the body is left out, so a HEAD answer names
    // the size a GET would send.
    const std::uint64_t length = response.stream ? response.stream->length() : response.body.size();
    out += "Content-Length: " + std::to_string(length) + "\r\n";
    if (close) out += "Connection: close\r\n";
    out += "\r\n";
    if (withBody && !response.stream) out += response.body;   // a stream's body is sent as the stream gives it
    return out;
}

ServiceRequest ToServiceRequest(HttpRequestHead head, std::string body)
{
    return ServiceRequest{std::move(head.method), std::move(head.path), std::move(head.headers), std::move(body),
                          std::move(head.query)};
}

// Lowers the wanted number to what the process may open: a limit of 256 descriptors allows 224
// connections, and one of 32 or fewer still allows 1. When the limit is endless or cannot be read,
// the wanted number stands.
std::size_t ConnectionLimit(std::size_t wanted)
{
    rlimit open{};
    if (::getrlimit(RLIMIT_NOFILE, &open) != 0 || open.rlim_cur == RLIM_INFINITY) return wanted;
    const std::size_t allowed = open.rlim_cur > kSpareDescriptors ? open.rlim_cur - kSpareDescriptors : 1;
    return std::min(wanted, allowed);
}

double SecondsSince(Clock::time_point start, Clock::time_point now)
{
    return std::chrono::duration<double>(now - start).count();
}
}  // namespace

// One client connection: what came in and is not used yet, the answer not yet taken, and the phase it is in
// with the time that phase began, against which its limit runs.
struct Connection {
    // Idle has no byte of a request yet, Head has some but no parsed head, Body waits for the rest
    // of the body, Wait for a deferred answer, and Write for the client to take the answer.
    enum class Phase { Idle, Head, Body, Wait, Write };

    int fd = -1;
    Phase phase = Phase::Idle;
    Clock::time_point since;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    bool closeAfterWrite = false;
    bool closed = false;
    HttpRequestHead head;
    // Points into the server's route list, so that list must not change while connections are
    // open.
    const ServiceRoutes::Route* route = nullptr;
    // The request's method and path, kept past the head handed to the handler; the answer under way, for its
    // log line: status, head bytes in `out` not sent yet, body bytes sent.
    std::string method;
    std::string path;
    int status = 0;
    std::size_t headLeft = 0;
    std::uint64_t bodySent = 0;
    std::uint64_t bodyLeft = 0;            // of a stream, not yet in `out`
    std::shared_ptr<ResponseStream> stream;
    Clock::time_point streamResume{};      // the stream gave nothing: asked again from here on
    // False only while an answer is under way, so each answer is logged once whether it is
    // finished or cut off.
    bool logged = true;
    std::shared_ptr<DeferredAnswer> deferred;   // Wait: the answer to come
    bool closeAfterDeferred = false;
};

// Once started, the connections belong to the loop thread alone and need no lock; Stop reaches it
// only through the stopping flag and the wake pipe.
struct ServicesServer::Impl {
    ServiceRoutes routes;
    ServicesServerLimits limits;
    int listenFd = -1;
    int wakeRead = -1, wakeWrite = -1;
    std::atomic<bool> stopping{false};
    std::thread loop;
    // A list, so that a connection keeps its address while others come and go.
    std::list<Connection> connections;
    ServicesRequestLog requestLog;

    void Run();
    void FillFromStream(Connection& connection, Clock::time_point now);
    void LogAnswer(Connection& connection);
    int PollMilliseconds(Clock::time_point now) const;
    void Accept(Clock::time_point now);
    void PushOutLongestWaiting();
    void Read(Connection& connection, Clock::time_point now);
    void Advance(Connection& connection, Clock::time_point now);
    void TakeHead(Connection& connection, Clock::time_point now);
    void Answer(Connection& connection, const ServiceResponse& response, bool close, Clock::time_point now);
    void AwaitDeferred(Connection& connection, short ready, Clock::time_point now);
    void Write(Connection& connection, Clock::time_point now);
    void EnforceLimits(Connection& connection, Clock::time_point now);
    bool WantsInput(const Connection& connection) const;
    void Close(Connection& connection);
    void CloseAll();
};

void ServicesServer::Impl::Run()
{
    std::vector<pollfd> waits;
    std::vector<Connection*> polled;
    while (!stopping) {
        // The two fixed entries come first, so the connection at index i of the polled list has
        // its events at i + 2.
        waits.assign({pollfd{wakeRead, POLLIN, 0}, pollfd{listenFd, POLLIN, 0}});
        polled.clear();
        const Clock::time_point before = Clock::now();
        for (Connection& connection : connections) {
            const bool writing = connection.phase == Connection::Phase::Write;
            // A stream with nothing to give must not wait for POLLOUT: a writable socket would end
            // each poll at once and the loop would spin.
            const bool streamWaits = writing && connection.out.empty() && connection.streamResume > before;
            const bool deferred = connection.phase == Connection::Phase::Wait;
            // With no events asked for, poll still reports errors and hang-ups. A deferred
            // connection asks for POLLRDHUP to learn that its client left without reading its
            // input.
            const short events = writing ? (streamWaits ? 0 : POLLOUT)
                                 : deferred ? POLLRDHUP
                                 : WantsInput(connection) ? POLLIN : 0;
            waits.push_back(pollfd{connection.fd, events, 0});
            polled.push_back(&connection);
        }
        // An interrupted poll leaves all events at zero, so the pass continues and still checks
        // the time limits; any other failure ends the loop.
        if (::poll(waits.data(), waits.size(), PollMilliseconds(before)) < 0 && errno != EINTR) break;
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < polled.size(); ++i) {
            Connection& connection = *polled[i];
            const short ready = waits[i + 2].revents;
            // A paced stream has no socket event to wake it, so the clock decides when it goes on.
            const bool streamDue = connection.phase == Connection::Phase::Write && connection.out.empty() &&
                                   connection.stream && connection.streamResume <= now;
            if (ready & (POLLERR | POLLNVAL)) Close(connection);
            else if (connection.phase == Connection::Phase::Wait) AwaitDeferred(connection, ready, now);
            else if ((ready & POLLOUT) || streamDue) Write(connection, now);
            else if (ready & (POLLIN | POLLHUP)) Read(connection, now);
            EnforceLimits(connection, now);
        }
        // Closed connections are removed only after the pass, since the polled pointers lead to
        // them. Accept can erase one too, so it comes last.
        connections.remove_if([](const Connection& connection) { return connection.closed; });
        if (waits[1].revents & POLLIN) Accept(now);
    }
    CloseAll();
}

// Woken for the limits every so often, and when a waiting stream may go on.
int ServicesServer::Impl::PollMilliseconds(Clock::time_point now) const
{
    Clock::duration wait = std::chrono::milliseconds(kPollMilliseconds);
    for (const Connection& connection : connections) {
        // A moment already past counts as zero, because poll takes a negative timeout as no limit
        // at all.
        if (connection.phase == Connection::Phase::Write && connection.stream && connection.out.empty())
            wait = std::min(wait, std::max(Clock::duration::zero(), connection.streamResume - now));
    }
    // Rounded up: 0.4 ms becomes 1, where rounding down to 0 would make the loop spin until the
    // moment comes.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

void ServicesServer::Impl::Accept(Clock::time_point now)
{
    // Takes everyone who is waiting in one pass; an empty queue ends it as a failed accept.
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: make room, so the waiting client gets in on the next pass instead of the
            // loop spinning on a listener that stays readable.
            if ((errno == EMFILE || errno == ENFILE) && !connections.empty()) PushOutLongestWaiting();
            return;
        }
        // The new client is accepted before room is made, so for a moment one connection more than
        // the limit is open.
        if (connections.size() >= limits.maxConnections) PushOutLongestWaiting();
        Connection& connection = connections.emplace_back();
        connection.fd = fd;
        connection.since = now;
        // A client's request is mostly there with its connection: answered now, it is never the one pushed out
        // by a crowd that connects behind it.
        Read(connection, now);
    }
}

// The connection whose phase began longest ago, an answer being written aside: the client that has made the
// server wait longest for anything.
void ServicesServer::Impl::PushOutLongestWaiting()
{
    // The list must not be empty, since one connection is closed in any case.
    auto oldest = connections.end();
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        if (it->phase == Connection::Phase::Write) continue;
        if (oldest == connections.end() || it->since < oldest->since) oldest = it;
    }
    // All of them are being written to: the first in the list goes, which is the one accepted
    // earliest.
    if (oldest == connections.end()) oldest = connections.begin();
    Close(*oldest);
    connections.erase(oldest);
}

// No more is read than the request under way can use: its head, or its body and the next request's head.
bool ServicesServer::Impl::WantsInput(const Connection& connection) const
{
    if (connection.phase == Connection::Phase::Body) {
        // With a body of 1000 bytes and a head limit of 8192, reading goes on while fewer than
        // 9192 are held.
        return connection.in.size() < connection.head.contentLength + limits.maxHeadBytes;
    }
    // One byte past the limit must be let in: TakeHead answers 431 only when it sees more than the
    // limit, and with "<" here a head of exactly that size without an end would just stall.
    return connection.in.size() <= limits.maxHeadBytes;
}

void ServicesServer::Impl::Read(Connection& connection, Clock::time_point now)
{
    // One read of at most 16 KiB for each call, so a client that sends a lot does not keep the
    // others waiting; poll reports the rest again.
    char buffer[kReadChunk];
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    // Quite normal for a client just accepted whose request has not arrived yet.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // Zero means that the client has finished sending; the connection is dropped even if part of a
    // request is there.
    if (got <= 0) {
        Close(connection);
        return;
    }
    connection.in.append(buffer, static_cast<std::size_t>(got));
    Advance(connection, now);
}

void ServicesServer::Impl::Advance(Connection& connection, Clock::time_point now)
{
    // The first byte of a request starts the head's time limit; until then the idle limit runs.
    if (connection.phase == Connection::Phase::Idle && !connection.in.empty()) {
        connection.phase = Connection::Phase::Head;
        connection.since = now;
    }
    if (connection.phase == Connection::Phase::Head) TakeHead(connection, now);
    // The phase is looked at again because TakeHead may have refused the request. A request
    // without a body passes at once, so a GET is answered in the same call. In Wait and Write the
    // input just stays for later.
    if (connection.phase != Connection::Phase::Body || connection.in.size() < connection.head.contentLength) return;
    std::string body = connection.in.substr(0, connection.head.contentLength);
    // What remains in the buffer belongs to the next request.
    connection.in.erase(0, connection.head.contentLength);
    // Copied now, since the head is moved into the handler's request below.
    const bool keepAlive = connection.head.keepAlive;
    // Answered only after the body has been taken out of the buffer, so the connection can carry
    // on with the next request.
    if (!connection.route) {
        Answer(connection, Refusal(404, "no such route"), !keepAlive, now);
        return;
    }
    const ServiceResponse response = connection.route->handler(ToServiceRequest(std::move(connection.head), std::move(body)));
    if (response.deferred) {
        connection.phase = Connection::Phase::Wait;
        connection.since = now;
        connection.deferred = response.deferred;
        connection.closeAfterDeferred = !keepAlive;
        return;
    }
    Answer(connection, response, !keepAlive, now);
}

// A client that hangs up while its answer is deferred drops it; else the answer goes once it is ready.
void ServicesServer::Impl::AwaitDeferred(Connection& connection, short ready, Clock::time_point now)
{
    if (ready & (POLLRDHUP | POLLHUP)) {
        Close(connection);
        return;
    }
    // Asked once in each pass of the loop; without an answer the connection simply stays in Wait.
    std::optional<ServiceResponse> answer = connection.deferred->Ready(now);
    if (!answer) return;
    connection.deferred.reset();
    // An answer can be put off only once: a further deferral inside it is dropped.
    answer->deferred.reset();
    Answer(connection, *answer, connection.closeAfterDeferred, now);
}

void ServicesServer::Impl::TakeHead(Connection& connection, Clock::time_point now)
{
    const std::size_t end = connection.in.find("\r\n\r\n");
    if (end == std::string::npos) {
        // Without a whole head there is no telling where the next request starts, so the
        // connection closes after the refusal. The method is still empty here and is logged as
        // "-".
        if (connection.in.size() > limits.maxHeadBytes) Answer(connection, Refusal(431, "request head too large"), true, now);
        return;
    }
    // One read can bring the end of the head and still go past the limit, so the size is checked
    // here too.
    if (end > limits.maxHeadBytes) {
        Answer(connection, Refusal(431, "request head too large"), true, now);
        return;
    }
    HttpRequestHead::Parse parsed = HttpRequestHead::Read(std::string_view(connection.in).substr(0, end));
    // Erased only after parsing, which looks straight into this buffer; the 4 are the blank line's
    // characters.
    connection.in.erase(0, end + 4);
    if (!parsed.value) {
        Answer(connection, Refusal(400, parsed.error), true, now);
        return;
    }
    connection.head = std::move(*parsed.value);
    connection.method = connection.head.method;
    connection.path = connection.head.path;
    connection.route = routes.Find(connection.head.method, connection.head.path);
    // A path without a route may still bring a small body, which is read and dropped before the
    // 404.
    const std::size_t maxBody = connection.route ? connection.route->maxBodyBytes : kNoBodyMaxBytes;
    // These refusals close the connection: the body has not been read, and its bytes would
    // otherwise be taken for the next request.
    if (connection.head.chunked) {
        Answer(connection, Refusal(411, "a body needs a Content-Length"), true, now);
    } else if (connection.head.contentLength > maxBody) {
        Answer(connection, Refusal(413, "request body too large"), true, now);
    } else {
        connection.phase = Connection::Phase::Body;
        connection.since = now;
    }
}

void ServicesServer::Impl::Answer(Connection& connection, const ServiceResponse& response, bool close,
                                  Clock::time_point now)
{
    const bool withBody = connection.method != "HEAD";
    connection.out = Format(response, withBody, close);
    connection.sent = 0;
    connection.closeAfterWrite = close;
    connection.phase = Connection::Phase::Write;
    connection.since = now;
    connection.status = response.status;
    // Splits what is sent into head and body for the log: 180 bytes with a body of 50 leave 130 of
    // head. For HEAD or a stream, everything in the buffer is head.
    connection.headLeft = connection.out.size() - (withBody && !response.stream ? response.body.size() : 0);
    connection.bodySent = 0;
    // HEAD runs the same handler as GET, but its stream is dropped unasked.
    connection.stream = withBody ? response.stream : nullptr;
    connection.bodyLeft = connection.stream ? connection.stream->length() : 0;
    connection.streamResume = now;
    connection.logged = false;
    // Tried at once without waiting for poll; what the socket does not take goes out in later
    // passes.
    Write(connection, now);
}

// The next piece of a streamed body, when the stream lets it go now.
void ServicesServer::Impl::FillFromStream(Connection& connection, Clock::time_point now)
{
    // Called only when the buffer has been sent to its end, so nothing is lost by clearing it.
    connection.out.clear();
    connection.sent = 0;
    const std::size_t most = static_cast<std::size_t>(std::min<std::uint64_t>(kStreamChunk, connection.bodyLeft));
    const ResponseStream::Step step = connection.stream->Next(now, most, connection.out);
    // The client gets fewer bytes than Content-Length promised and so can tell that the body was
    // cut off.
    if (step.close) {
        Close(connection);
        return;
    }
    // Capped so that a stream that gives more than it was asked for cannot wrap the count below
    // zero.
    connection.bodyLeft -= std::min<std::uint64_t>(connection.bodyLeft, connection.out.size());
    // A stream that gives nothing and names no time has the clock's zero here, which is past, so
    // it is asked again in the next pass.
    connection.streamResume = connection.out.empty() ? step.askAgain : now;
    connection.since = now;   // the stream's own wait is not the client's
}

void ServicesServer::Impl::Write(Connection& connection, Clock::time_point now)
{
    // Sends the buffer to its end, refills it from the stream, and repeats until the body is done,
    // the socket is full or the stream has to wait.
    for (;;) {
        while (connection.sent < connection.out.size()) {
            // MSG_NOSIGNAL turns writing to a client that has gone into an error; without it the
            // SIGPIPE would end the process.
            const ssize_t put = ::send(connection.fd, connection.out.data() + connection.sent,
                                       connection.out.size() - connection.sent, MSG_NOSIGNAL);
            // The socket is full: "sent" marks the place, and the next POLLOUT continues from
            // there.
            if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
            if (put <= 0) {
                Close(connection);
                return;
            }
            const auto count = static_cast<std::size_t>(put);
            // One send can cover both parts: with 130 bytes of head left, sending 150 counts 20 as
            // body.
            const std::size_t ofHead = std::min(count, connection.headLeft);
            connection.headLeft -= ofHead;
            connection.bodySent += count - ofHead;
            connection.sent += count;
            // A stream's write limit starts over with each piece the client takes; a plain answer
            // has to go out whole within one limit.
            if (connection.stream) connection.since = now;
        }
        if (!connection.stream || connection.bodyLeft == 0) break;
        FillFromStream(connection, now);
        // Closed or waiting: in the second case Run calls again once the stream's moment has come.
        if (connection.closed || connection.out.empty()) return;
    }
    // Must come before the method and path are cleared below, since the log line is made of them.
    LogAnswer(connection);
    connection.stream.reset();
    if (connection.closeAfterWrite) {
        Close(connection);
        return;
    }
    // Everything about the finished request is reset except the input buffer, which may already
    // hold the next one.
    connection.out.clear();
    connection.head = {};
    connection.method.clear();
    connection.path.clear();
    connection.route = nullptr;
    connection.phase = Connection::Phase::Idle;
    connection.since = now;
    Advance(connection, now);   // a request that came in behind the last one
}

void ServicesServer::Impl::LogAnswer(Connection& connection)
{
    if (connection.logged) return;
    connection.logged = true;
    if (!requestLog) return;
    const std::string& method = connection.method.empty() ? kUnreadPart : connection.method;
    const std::string& path = connection.path.empty() ? kUnreadPart : connection.path;
    // An empty poll answer is logged as "GET /push/poll 200 16".
    requestLog(method + " " + path + " " + std::to_string(connection.status) + " " + std::to_string(connection.bodySent));
}

void ServicesServer::Impl::EnforceLimits(Connection& connection, Clock::time_point now)
{
    if (connection.closed) return;
    // Nothing is ready to send, so the wait is the stream's own and must not count against the
    // client.
    if (connection.phase == Connection::Phase::Write && connection.stream && connection.out.empty()) return;
    double limit = limits.idleSeconds;
    switch (connection.phase) {
    case Connection::Phase::Idle: limit = limits.idleSeconds; break;
    case Connection::Phase::Head: limit = limits.headSeconds; break;
    case Connection::Phase::Body: limit = limits.bodySeconds; break;
    case Connection::Phase::Wait: return;   // the deferred answer keeps its own time
    case Connection::Phase::Write: limit = limits.writeSeconds; break;
    }
    if (SecondsSince(connection.since, now) > limit) Close(connection);
}

void ServicesServer::Impl::Close(Connection& connection)
{
    // A second call must do nothing: the descriptor's number may already belong to a new
    // connection, which would be closed instead.
    if (connection.closed) return;
    // An answer cut off midway is logged too, with the body bytes sent so far.
    if (connection.phase == Connection::Phase::Write) LogAnswer(connection);
    connection.stream.reset();
    connection.deferred.reset();
    ::close(connection.fd);
    connection.closed = true;
}

void ServicesServer::Impl::CloseAll()
{
    for (Connection& connection : connections) Close(connection);
    connections.clear();
}

ServicesServer::ServicesServer(ServiceRoutes routes, ServicesServerLimits limits, ServicesRequestLog requestLog)
    : impl(std::make_unique<Impl>())
{
    impl->routes = std::move(routes);
    impl->requestLog = std::move(requestLog);
    impl->limits = limits;
    // Overrides the wanted number, which could be more than the process has descriptors for.
    impl->limits.maxConnections = ConnectionLimit(limits.maxConnections);
}

ServicesServer::~ServicesServer()
{
    // The loop thread works on impl, so it has to be joined before impl is destroyed.
    Stop();
}

// Returns an empty text on success, else the reason, with what was opened closed again. A running
// server must be stopped first: assigning to a thread that is still joinable ends the process.
std::string ServicesServer::Start(int port)
{
    const std::string failure = "cannot listen on " + std::string(kHost) + ":" + std::to_string(port);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return failure + ": " + std::strerror(errno);
    // SO_REUSEADDR only: SO_REUSEPORT would let a second app share the port and take half of the requests.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, kHost, &address.sin_addr);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose, so the address is read back to learn the real port.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Kept before the close, which may change errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        return failure + ": " + why;
    }
    int wake[2];
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        return failure + ": " + why;
    }
    // All of this is set before the thread starts, because Run reads it without a lock.
    impl->listenFd = fd;
    impl->wakeRead = wake[0];
    impl->wakeWrite = wake[1];
    impl->stopping = false;
    boundPort = ntohs(address.sin_port);
    impl->loop = std::thread([this] { impl->Run(); });
    return {};
}

void ServicesServer::Stop()
{
    // Does nothing when the server was not started or is already stopped. It must not be called
    // from a handler, since the loop thread cannot join itself.
    if (!impl->loop.joinable()) return;
    // Set before the wake byte is written, so the loop finds it when it wakes. If the write fails,
    // poll's timeout still ends the wait within about 50 ms.
    impl->stopping = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(impl->wakeWrite, &wake, 1);
    // The descriptors are closed only after the join, since the loop polls them until it ends.
    impl->loop.join();
    for (int* fd : {&impl->listenFd, &impl->wakeRead, &impl->wakeWrite}) {
        ::close(*fd);
        *fd = -1;
    }
}
