// What a request meets on its way: 304 and redirects, bodies of every transfer encoding under the cap, peers
// that feed a byte at a time, work done on the worker, and which addresses are this machine.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <thread>

#include "HttpTestServers.h"

namespace {
using namespace std::chrono_literals;

// The bodies sent are 64 times the cap, which leaves a wide gap between a transfer cut at the cap
// and one read to its end.
constexpr std::size_t kCap = std::size_t{1} << 20;
constexpr std::size_t kSixtyFourMiB = std::size_t{64} << 20;

// Compresses in a single call: deflateBound gives room for the worst case, so one deflate with
// Z_FINISH can take the whole input, and total_out then trims the string to the bytes really
// written.
std::string Gzipped(const std::string& plain)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);   // +16: gzip
    std::string packed(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A head, then 64 MiB of body in blocks of 64 KiB, framed as `block` says.
void SendSixtyFourMiB(RawServer::Peer& peer, std::string_view head, const std::string& block, std::string_view end = "")
{
    if (!peer.Write(head)) return;
    // 1024 turns of 0x10000 bytes. The count is of payload, not of framing, so `block` must carry
    // exactly 0x10000 body bytes whatever is wrapped around them.
    for (std::size_t sent = 0; sent < kSixtyFourMiB; sent += 0x10000)
        if (!peer.Write(block)) return;
    peer.Write(end);
}

void SendChunked(RawServer::Peer& peer)
{
    // Chunk sizes are hexadecimal: 10000 is 65536, the same as the 0x10000 payload bytes that
    // follow. The zero-sized chunk passed as `end` closes the body.
    SendSixtyFourMiB(peer, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                     "10000\r\n" + std::string(0x10000, 'c') + "\r\n", "0\r\n\r\n");
}

void SendUntilClosed(RawServer::Peer& peer)
{
    // With neither a length nor chunks, the body ends where the connection does, so the client
    // cannot know its size beforehand.
    SendSixtyFourMiB(peer, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", std::string(0x10000, 'u'));
}

void SendDeclaredHuge(RawServer::Peer& peer)
{
    // Declares 1 GiB but would send at most 64 MiB, so a client that waited for the declared
    // length would not see this body complete.
    SendSixtyFourMiB(peer, "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n", std::string(0x10000, 'l'));
}

// Gives a missing header a printable value, so a failed comparison shows "(none)" instead of
// dereferencing null.
std::string HeaderOf(const HttpResponse& response, std::string_view name)
{
    const std::string* value = response.headers.Find(name);
    return value ? *value : "(none)";
}

void SendGzipBomb(RawServer::Peer& peer)
{
    // Static, so the 64 MiB are compressed once, on first use. The packed size is far below the 1
    // MiB cap, so neither Content-Length nor the received bytes give it away; the decoded bytes
    // have to be counted.
    static const std::string bomb = Gzipped(std::string(kSixtyFourMiB, '\0'));   // about 64 KiB on the wire
    peer.Write("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) +
               "\r\n\r\n" + bomb);
}

// A byte every 50 ms, for ever: in the head, or in a body without end.
void DripHead(RawServer::Peer& peer)
{
    // The blank line that ends a head is never sent, and at 50 ms a byte the padding alone would
    // take well over an hour.
    const std::string head = "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(100000, 'p');
    for (const char byte : head)
        if (!peer.Write(std::string_view(&byte, 1)) || !peer.Pause(50ms)) return;
}

void DripBody(RawServer::Peer& peer)
{
    if (!peer.Write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
    // Ends when a write or a pause reports failure; until then the body grows by one byte at a
    // time without a declared end.
    while (peer.Write("d") && peer.Pause(50ms)) {
    }
}
}  // namespace

TEST_F(HttpFixture, NotModifiedIsItsOwnKindAndNoRedirect)
{
    HttpRequest conditional{.url = server.Url("/cached")};
    conditional.headers.Add("If-None-Match", LocalServer::kEtag);
    const HttpResponse unchanged = Fetch(conditional);
    // A 304 is neither a success nor an ordinary failure: ok() is false, notModified() is true,
    // and nothing may be logged as failed.
    EXPECT_EQ(unchanged.error, HttpErrorKind::NotModified) << unchanged.errorText;
    EXPECT_TRUE(unchanged.notModified());
    EXPECT_FALSE(unchanged.ok());
    EXPECT_EQ(unchanged.statusCode, 304);
    EXPECT_TRUE(unchanged.body.empty());
    EXPECT_FALSE(log.Contains("failed")) << "an unchanged resource is no failure";

    // The same address without If-None-Match gets the full body, which shows that the condition,
    // not the path, brought the 304.
    const HttpResponse fresh = Fetch({.url = server.Url("/cached")});
    EXPECT_TRUE(fresh.ok()) << fresh.errorText;
    EXPECT_EQ(fresh.body, "fresh");
    EXPECT_EQ(HeaderOf(fresh, "etag"), LocalServer::kEtag);
}

TEST_F(HttpFixture, RedirectsAreFollowedFiveTimesAtMostAndOnlyToHttpAddresses)
{
    // Takes the port from after the last colon of the server's address and puts it behind
    // "localhost": the same server, reached under another host name.
    const std::string elsewhere = "http://localhost:" + server.Url("").substr(server.Url("").rfind(':') + 1);
    struct Case {
        const char* name;
        std::string url;
        HttpErrorKind kind;
        std::string body;
        std::string finalUrl;
    };
    // /hop/5 needs five redirects to reach /hop/0 and arrives. /hop/6 has used its five when it
    // stands at /hop/1, so that reply's redirect is refused and /hop/1 is the final address.
    const Case cases[] = {
        {"five hops", server.Url("/hop/5"), HttpErrorKind::None, "arrived", server.Url("/hop/0")},
        {"six hops", server.Url("/hop/6"), HttpErrorKind::ProtocolError, "", server.Url("/hop/1")},
        {"to another host", server.Url("/to?where=") + elsewhere + "/hop/0", HttpErrorKind::None, "arrived",
         elsewhere + "/hop/0"},
        {"to ftp", server.Url("/to?where=ftp://127.0.0.1/x"), HttpErrorKind::ProtocolError, "", server.Url("/to")},
        {"to a file", server.Url("/to?where=file:///etc/passwd"), HttpErrorKind::ProtocolError, "", server.Url("/to")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse response = Fetch({.url = c.url});
        EXPECT_EQ(response.error, c.kind) << response.errorText;
        EXPECT_EQ(response.body, c.body);
        // The query is cut off because the refused /to cases keep their "?where=" part in the
        // final address; without a '?', find gives npos and the whole address is compared.
        EXPECT_EQ(response.url.substr(0, response.url.find('?')), c.finalUrl);
        if (c.kind != HttpErrorKind::None) {
            // A refused redirect still reports the status of the reply that asked for it.
            EXPECT_EQ(response.statusCode, 302);
        }
    }
}

TEST_F(HttpFixture, ARedirectKeepsOrDropsTheMethodAndCredentialsAsHttpSays)
{
    // A relative target stays on the same origin, so the Authorization header must travel along.
    HttpRequest sameOrigin{.url = server.Url("/to?where=/text")};
    sameOrigin.headers.Add("Authorization", "Bearer secret-token");
    EXPECT_EQ(HeaderOf(Fetch(sameOrigin), "X-Seen-Auth"), "Bearer secret-token");

    const std::string port = server.Url("").substr(server.Url("").rfind(':') + 1);
    HttpRequest otherOrigin{.url = server.Url("/to?where=http://localhost:" + port + "/text")};
    // Written in lower case on purpose of the check: the header has to be recognised and dropped
    // whatever the case of its name.
    otherOrigin.headers.Add("authorization", "Bearer secret-token");
    const HttpResponse moved = Fetch(otherOrigin);
    ASSERT_TRUE(moved.ok()) << moved.errorText;
    EXPECT_EQ(HeaderOf(moved, "X-Seen-Auth"), "(none)") << "the token is not handed to another origin";

    // The POST comes back as a GET after this redirect, while the next one, a 307, must repeat
    // both the method and the body.
    const HttpResponse seeOther = Fetch({.method = HttpMethod::Post, .url = server.Url("/see-other"), .body = "{}"});
    EXPECT_EQ(HeaderOf(seeOther, "X-Seen-Method"), "GET");
    const HttpResponse temporary = Fetch({.method = HttpMethod::Post, .url = server.Url("/temporary"), .body = "{}"});
    EXPECT_EQ(temporary.body, "{} as application/json") << "307 keeps the method and the body";
}

TEST_F(HttpFixture, DecodedBodiesOfEveryTransferEncodingStopAtTheCap)
{
    struct Case {
        const char* name;
        RawServer::Script script;
    };
    const Case cases[] = {{"chunked", SendChunked},
                          {"close-delimited", SendUntilClosed},
                          {"gzip bomb", SendGzipBomb},
                          {"declared length past the cap", SendDeclaredHuge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer peer(c.script);
        // One cap for four framings: whether the length is declared, unknown or hidden by
        // compression, the result must be the same error with an empty body, not a truncated one.
        const HttpResponse response = Fetch({.url = peer.Url(), .maxBodyBytes = kCap});
        EXPECT_EQ(response.error, HttpErrorKind::BodyTooLarge) << response.errorText;
        EXPECT_TRUE(response.body.empty());
        // More than the cap may have left the peer, since sockets buffer data; half of the 64 MiB
        // leaves room for that and still rules out a full read.
        EXPECT_LT(peer.BytesSent(), kSixtyFourMiB / 2) << "the transfer stops, it is not read to the end";
    }
    // The cap is inclusive: a body that decodes to exactly 1 MiB is accepted whole.
    RawServer exact([](RawServer::Peer& peer) {
        const std::string body = Gzipped(std::string(kCap, 'z'));
        peer.Write("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n\r\n" + body);
    });
    const HttpResponse atTheCap = Fetch({.url = exact.Url(), .maxBodyBytes = kCap});
    EXPECT_TRUE(atTheCap.ok()) << atTheCap.errorText;
    EXPECT_EQ(atTheCap.body, std::string(kCap, 'z'));
}

TEST_F(HttpFixture, APeerFeedingAByteAtATimeEndsAtTheRequestsDeadline)
{
    // Both scripts are wrapped in RawServer::Script so that the braced list has a single element
    // type.
    for (const RawServer::Script& script : {RawServer::Script(DripHead), RawServer::Script(DripBody)}) {
        RawServer drip(script);
        const auto started = std::chrono::steady_clock::now();
        // A byte each 50 ms keeps the connection busy, so a time-out that restarted with every
        // byte would never fire; the 0.5 s must cover the whole request.
        const HttpResponse response = Fetch({.url = drip.Url(), .timeoutSeconds = 0.5});
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(response.error, HttpErrorKind::Timeout) << response.errorText;
        // Lets the request end up to 50 ms early, to allow for coarse timers, but not at the first
        // byte.
        EXPECT_GE(took, 450ms);
        EXPECT_LT(took, 3s) << "each byte came within the time-out, yet the whole must end";
    }
}

TEST_F(HttpFixture, StalledRequestsOnEveryWorkerLeaveTheNextRequestFree)
{
    RawServer drip(DripBody);
    std::vector<HttpRequestHandle> stalled;
    for (int i = 0; i < 4; ++i) stalled.push_back(client.Send({.url = drip.Url(), .timeoutSeconds = 60}));
    // All four must have reached the peer before the next request is sent; otherwise it might
    // simply overtake them and prove nothing.
    ASSERT_TRUE(DrainUntil([&] { return drip.Connections() == 4; }));
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse answered = Fetch({.url = server.Url("/text")});
    EXPECT_TRUE(answered.ok()) << answered.errorText;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // Their time-out is 60 s, so being unfinished shows the quick answer came beside them and not
    // after they had ended.
    for (const HttpRequestHandle& handle : stalled) EXPECT_FALSE(handle.isDone());
}

TEST_F(HttpFixture, WorkOnTheReplyRunsOnTheWorkerBeforeTheCallback)
{
    // Starts as true, so the test also fails if the hook never runs. It is atomic because the
    // worker writes it and the test thread reads it.
    std::atomic<bool> onMainThread{true};
    HttpRequest request{.url = server.Url("/text")};
    request.onWorker = [&](HttpResponse& response) {
        onMainThread = mainThread.IsMainThread();
        response.body = "parsed " + response.body;
    };
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(onMainThread);
    // The changed body is what the caller receives, so the hook must have finished before the
    // response was handed over.
    EXPECT_EQ(response.body, "parsed hello");
}

TEST(HttpUrl, LoopbackAddressesAreThisMachine)
{
    struct Case { const char* url; bool loopback; };
    const Case cases[] = {{"http://127.0.0.1:8787", true},        {"http://127.8.9.10/x", true},
                          {"https://LOCALHOST/", true},           {"http://[::1]:8080/", true},
                          {"http://128.0.0.1/", false},           {"http://10.0.0.1:8787", false},
                          {"http://localhost.example.com/", false}, {"http://[::2]/", false},
                          {"ftp://127.0.0.1/", false},            {"127.0.0.1:8787", false}};
    for (const Case& c : cases) EXPECT_EQ(IsLoopbackUrl(c.url), c.loopback) << c.url;
}
