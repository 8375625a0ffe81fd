// The services app over real sockets on 127.0.0.1: the server class in this process, and the executable.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "RemoteConfigTemplateService.h"
#include "ServicesServer.h"
#include "TimeService.h"
#include "platform/files.h"
#include "platform/password_hash.h"
#include "platform/remote_config.h"
#include "platform/support/temp_folder.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so the child gets this
// process's environment.
extern char** environ;

TEST(ServicesServer, AnswersRegisteredRoutesOnAnyFreePortAnd404Otherwise)
{
    ServiceRoutes routes;
    routes.Add("GET", "/echo", [](const ServiceRequest& request) {
        const std::string* token = request.Header("x-token");
        return ServiceResponse{200, {{"X-Seen", token ? *token : "none"}}, R"({"path":")" + request.path + "\"}"};
    });
    ServicesServer server(std::move(routes));
    // Start returns an error text, empty on success. Port 0 lets the system pick a free port,
    // which port() then reports, so test runs side by side do not collide.
    ASSERT_EQ(server.Start(0), "");
    ASSERT_GT(server.port(), 0);

    httplib::Client client(ServicesServer::kHost, server.port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const auto echo = client.Get("/echo", {{"X-Token", "abc"}});
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->status, 200);
    EXPECT_EQ(echo->get_header_value("X-Seen"), "abc") << "header names reach handlers in lower case";
    EXPECT_EQ(echo->body, R"({"path":"/echo"})");
    const auto missing = client.Get("/nowhere");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    ServicesServer second{ServiceRoutes{}};
    EXPECT_NE(second.Start(server.port()), "") << "a taken port is an error, not a silent second server";
    server.Stop();
    EXPECT_FALSE(client.Get("/echo")) << "stopped";
}

namespace {
// A body given by a stream in one piece.
class ServerTestStream final : public ResponseStream {
public:
    explicit ServerTestStream(std::string text) : body(std::move(text)) {}
    std::uint64_t length() const override { return body.size(); }
    // Appends at most `most` bytes from where the last call ended. With the 15 characters of "from
    // the stream" and most = 10, the first call adds 10, the second 5, and later ones nothing.
    // sent never passes body.size(), which substr needs, as it throws for a start beyond the end.
    Step Next(Clock::time_point, std::size_t most, std::string& out) override
    {
        out += body.substr(sent, most);
        sent += std::min(most, body.size() - sent);
        return {};
    }

private:
    std::string body;
    std::size_t sent = 0;
};
}  // namespace

TEST(ServicesServer, AStreamedAnswerSendsTheStreamsBodyOnlyWhateverItsBodyHolds)
{
    ServiceRoutes routes;
    routes.Add("GET", "/streamed", [](const ServiceRequest&) {
        ServiceResponse response{200, {}, "held back"};
        // A new stream for each request, since the stream remembers how much it has sent; a shared
        // one would have nothing left for the second request.
        response.stream = std::make_shared<ServerTestStream>("from the stream");
        return response;
    });
    ServicesServer server(std::move(routes));
    ASSERT_EQ(server.Start(0), "");
    httplib::Client client(ServicesServer::kHost, server.port());
    client.set_read_timeout(5);
    for (int request = 0; request < 2; ++request) {   // the connection stays in step for the next request
        const auto answer = client.Get("/streamed");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "from the stream");
    }
}

namespace {
// A raw client socket: what a slow, idle or hostile client does, byte by byte.
class RawClient {
public:
    // A failed connect is only recorded in connected, so a test that depends on the connection has
    // to check it.
    explicit RawClient(int port) : fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, ServicesServer::kHost, &address.sin_addr);
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd); }
    // The object owns the descriptor; a copy would close the same number a second time, perhaps
    // after it had been given to another socket.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // MSG_NOSIGNAL turns a send on a connection the server has closed into a false result; without
    // it SIGPIPE would end the whole test process. A partial send counts as false too.
    bool Send(const std::string& bytes) { return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()); }
    // What the server sends until it closes the connection or `seconds` pass; `closed` tells which.
    std::string ReadUntilClosed(double seconds)
    {
        std::string received;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            pollfd wait{fd, POLLIN, 0};
            // Waits in slices of 20 ms so that the end time is looked at even when the server
            // stays silent.
            if (::poll(&wait, 1, 20) <= 0) continue;
            char buffer[4096];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative result an error such as a reset; both count
            // as closed.
            if (got <= 0) {
                closed = true;
                break;
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
        return received;
    }

    int fd;
    bool connected = false;
    // Set only by ReadUntilClosed, so false means nothing until a read has been tried.
    bool closed = false;
};

// The caller keeps the TimeService and declares it before the server, so that it is destroyed
// after the server whose routes were registered from it.
ServiceRoutes TimeRoutes(TimeService& time)
{
    ServiceRoutes routes;
    time.Register(routes);
    return routes;
}
}  // namespace

// Clients that connect and say nothing, and one that sends its head a line at a time, hold no one up: a request
// beside them is answered at once.
TEST(ServicesServer, IdleAndDrippingClientsDoNotHoldUpARequest)
{
    TimeService time;
    ServicesServer server(TimeRoutes(time));
    ASSERT_EQ(server.Start(0), "");
    std::vector<std::unique_ptr<RawClient>> idle;
    // The vector keeps all 64 sockets open until the test ends; a client that went out of scope
    // would close its connection and stop being idle.
    for (int i = 0; i < 64; ++i) idle.push_back(std::make_unique<RawClient>(server.port()));
    RawClient drip(server.port());
    ASSERT_TRUE(drip.connected);
    std::atomic<bool> dripping{true};
    std::thread dripper([&] {
        drip.Send("GET /time HTTP/1.1\r\n");
        for (int line = 0; dripping && line < 40; ++line) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            drip.Send("X-Line-" + std::to_string(line) + ": 1\r\n");
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));   // every client is in before the requests

    httplib::Client client(ServicesServer::kHost, server.port());
    // These 1 s limits are the real check: a server that waited for the dripping client, which can
    // go on for about 4 s, would make the requests below fail.
    client.set_connection_timeout(1);
    client.set_read_timeout(1);
    for (int request = 0; request < 3; ++request) {
        const auto reply = client.Get(TimeService::kTimePath);
        ASSERT_TRUE(reply) << "request " << request << " not answered within 1 s";
        EXPECT_EQ(reply->status, 200);
        EXPECT_FALSE(reply->get_header_value("date").empty());
    }
    // The loop sees the flag after at most one 100 ms pause. The join has to come before drip and
    // dripping go out of scope, because the thread uses both by reference.
    dripping = false;
    dripper.join();
}

// A body is refused before it is read when it is longer than its route takes: a few KB where a route takes none.
TEST(ServicesServer, ABodyLongerThanTheRouteTakesIsRefusedWith413)
{
    TimeService time;
    ServicesServer server(TimeRoutes(time));
    ASSERT_EQ(server.Start(0), "");
    struct Case { const char* head; const char* status; };
    // The first two cases announce 256 MB and 1 MB but send no body byte, so an answer can only
    // rest on Content-Length. The second also shows that an unknown path gets 413 here, not 404.
    // The third sends 5 bytes to a route that needs none, which is still accepted, and its
    // Connection: close lets the read end early.
    const Case cases[] = {
        {"GET /time HTTP/1.1\r\nContent-Length: 268435456\r\n\r\n", "HTTP/1.1 413"},
        {"POST /nowhere HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n", "HTTP/1.1 413"},
        {"GET /time HTTP/1.1\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", "HTTP/1.1 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        RawClient client(server.port());
        ASSERT_TRUE(client.Send(c.head));
        const std::string answer = client.ReadUntilClosed(1.0);
        EXPECT_TRUE(answer.starts_with(c.status)) << answer;
    }
}

// Each connection has its times, counted from the start of what it is doing, not from its last byte: one that says
// nothing, one whose head or body does not come to an end, is closed once its time is over.
TEST(ServicesServer, AConnectionPastItsTimeIsClosed)
{
    TimeService time;
    ServicesServerLimits limits;
    // Short enough for a quick test. The head case sends five lines with 100 ms after each, about
    // 0.5 s in all, so it outlasts the 0.3 s although no single gap does.
    limits.idleSeconds = limits.headSeconds = limits.bodySeconds = 0.3;
    ServicesServer server(TimeRoutes(time), limits);
    ASSERT_EQ(server.Start(0), "");
    struct Case { const char* name; std::vector<std::string> lines; };
    const Case cases[] = {
        {"idle", {}},
        {"a head a line at a time", {"GET /time HTTP/1.1\r\n", "X-A: 1\r\n", "X-B: 1\r\n", "X-C: 1\r\n", "X-D: 1\r\n"}},
        {"a body that stops", {"GET /time HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server.port());
        for (const std::string& line : c.lines) {
            // The result is ignored on purpose: the server may close the connection while lines
            // are still being sent.
            client.Send(line);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The connection ends without any answer, not even an error status. The 3 s window is ten
        // times the limit, which leaves room for a slow machine.
        EXPECT_EQ(client.ReadUntilClosed(3.0), "");
        EXPECT_TRUE(client.closed);
    }
}

// At its connection limit the server still answers a new client: the one that has waited longest makes room.
TEST(ServicesServer, ANewClientAtTheConnectionLimitPushesOutTheLongestWaiting)
{
    TimeService time;
    ServicesServerLimits limits;
    limits.maxConnections = 4;
    ServicesServer server(TimeRoutes(time), limits);
    ASSERT_EQ(server.Start(0), "");
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.port()));
        // Spaces out the arrivals so that it is certain which client has waited longest.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The fifth connection against a limit of four, so one of the idle ones has to go before this
    // one can be served.
    RawClient late(server.port());
    ASSERT_TRUE(late.Send("GET /time HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(late.ReadUntilClosed(1.0).starts_with("HTTP/1.1 200"));
    EXPECT_EQ(idle.front()->ReadUntilClosed(1.0), "");
    EXPECT_TRUE(idle.front()->closed) << "the first to come and say nothing";
    // Called only for its effect on closed: 0.1 s of silence leaves it false, which shows that the
    // newest idle client kept its place.
    idle.back()->ReadUntilClosed(0.1);
    EXPECT_FALSE(idle.back()->closed);
}

namespace {
// The executable, started with posix_spawn and ended by its own pid.
struct ServicesProcess {
    explicit ServicesProcess(const std::string& configFile)
    {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child writes its standard output into the pipe, and its copy of the read end is
        // closed, as only this process reads.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = TORVANE_SERVICES_BINARY;
        std::string portFlag = "--port", port = "0", configFlag = "--config", config = configFile;
        // argv takes writable char pointers, hence the named strings above instead of literals.
        // They must live until posix_spawn returns, and the null pointer ends the list.
        char* argv[] = {binary.data(), portFlag.data(), port.data(), configFlag.data(), config.data(), nullptr};
        // posix_spawn returns its error instead of setting errno. A pid of -1 marks the failure
        // for the destructor and for the test's own check.
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // This process has just closed its write end, so the pipe reaches end of file when the
        // child exits; otherwise FirstLine could wait forever for a child that died silently. The
        // FILE now owns the read end, and fclose closes both.
        stdoutPipe = ::fdopen(out[0], "r");
    }
    ~ServicesProcess()
    {
        // Kills and reaps a child that a failed assertion left running. After StopAndWait the pid
        // is already reaped and may belong to another process, so it must not be signalled again.
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (stdoutPipe) std::fclose(stdoutPipe);
    }
    // Blocks until the child prints a line or closes its output. Returns an empty string without a
    // pipe or at end of file, and keeps the newline of a line it reads.
    std::string FirstLine()
    {
        char line[256] = {};
        return stdoutPipe && std::fgets(line, sizeof line, stdoutPipe) ? std::string(line) : std::string();
    }
    // Needs a pid above 0, because kill with -1 signals every process this user may signal.
    // Returns the exit code, or -1 when a signal ended the child, so a 0 proves that the program
    // handled SIGTERM and left by itself.
    int StopAndWait()
    {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;
    bool exited = false;
    std::FILE* stdoutPipe = nullptr;
};
}  // namespace

TEST(ServicesExecutable, PrintsItsPortServesTheTemplateAndStopsOnSigterm)
{
    TempFolder folder;
    const std::string config = folder / "template.json";
    ASSERT_TRUE(Files::WriteAllText(config, R"({"version": 5, "parameters": {"remote_config_version": 12}})"));
    ServicesProcess services(config);
    ASSERT_GT(services.pid, 0);
    const std::string line = services.FirstLine();
    int port = 0;
    // sscanf gives 1 only when the fixed text matches and a number follows. Reading this line
    // first also means that the client needs no sleep before it connects.
    ASSERT_EQ(std::sscanf(line.c_str(), "listening on 127.0.0.1:%d", &port), 1) << line;
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const auto reply = client.Get(std::string(kRemoteConfigServicePath));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("X-Template-Version"), "5");
    EXPECT_FALSE(reply->get_header_value("ETag").empty());
    EXPECT_EQ(services.StopAndWait(), 0);
}

TEST(ServicesExecutable, HashesAPasswordForTheTemplate)
{
    // printf ends the password with a newline, as a typed line would; the check against
    // "garage-keys" below passes only if that newline is not hashed with it.
    const std::string command = "printf 'garage-keys\\n' | " + std::string(TORVANE_SERVICES_BINARY) + " --hash-password";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    // Closed before the assertion on read, so the pipe and its shell are cleaned up even when no
    // line came.
    EXPECT_EQ(::pclose(pipe), 0);
    ASSERT_TRUE(read);
    std::string hash = line;
    if (!hash.empty() && hash.back() == '\n') hash.pop_back();
    EXPECT_TRUE(VerifyPassword("garage-keys", hash)) << hash;
    EXPECT_FALSE(VerifyPassword("garage-key", hash));
}
