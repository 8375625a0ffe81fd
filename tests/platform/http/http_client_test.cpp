// Requests against a real server on 127.0.0.1: delivery, kinds of failure, release and shutdown, certificates.
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "HttpTestServers.h"
#include "platform/support/temp_folder.h"

namespace {
using namespace std::chrono_literals;

// Sends requests from an `HttpClient` to local servers and checks what comes back, on which thread
// and in what order. The usual path is `Send`, then a drain of the main-thread queue until the
// callback has run; `Fetch` does both. The life of the returned handle matters throughout:
// releasing or dropping it silences the request, and `Detach` lets the request go on alone. Other
// tests destroy the client in mid-request, offer it a self-signed certificate, or wait with
// `AwaitAnswers` and deliver everything in one drain. `ClosedPort` supplies an address that
// refuses connections.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed port asks the system for a free one, and `getsockname` reads back which it was.
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);   // bound but never listening, and now closed: connections are refused
    return ntohs(address.sin_port);
}
}  // namespace

TEST_F(HttpFixture, GetDeliversBodyAndHeadersOnTheMainThreadNeverInsideSend)
{
    std::optional<HttpResponse> result;
    HttpRequest request{.url = server.Url("/text")};
    request.headers.Add("Authorization", "Bearer secret-token");
    HttpRequestHandle handle = client.Send(request, [&](const HttpResponse& r) {
        EXPECT_TRUE(mainThread.IsMainThread());
        result = r;
    });
    // However fast the server is, nothing can be delivered yet: the answer waits in the queue
    // until this thread drains it, and the handle does not count as done before then.
    EXPECT_FALSE(result);
    EXPECT_FALSE(handle.isDone());
    ASSERT_TRUE(DrainUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok()) << result->errorText;
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_EQ(result->body, "hello");
    // Asked for in two spellings, neither the server's own, to show that header names are matched
    // without regard to case. The assertion guards the dereference that follows.
    ASSERT_NE(result->headers.Find("content-TYPE"), nullptr);
    EXPECT_EQ(*result->headers.Find("content-type"), "text/plain");
    EXPECT_EQ(*result->headers.Find("x-seen-auth"), "Bearer secret-token");
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(handle.response()->body, "hello") << "the result can be polled as well";
}

TEST_F(HttpFixture, HeadGivesTheDateHeaderWithoutABody)
{
    // The server's library answers HEAD from the GET route, so the headers are those of /text and
    // its "hello" is left out.
    const HttpResponse response = Fetch({.method = HttpMethod::Head, .url = server.Url("/text"), .timeoutSeconds = 5});
    EXPECT_TRUE(response.ok()) << response.errorText;
    ASSERT_NE(response.headers.Find("date"), nullptr);
    EXPECT_EQ(*response.headers.Find("date"), "Tue, 02 Jan 2024 03:04:05 GMT");
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpFixture, PostSendsItsBodyAndContentType)
{
    const HttpResponse response = Fetch({.method = HttpMethod::Post, .url = server.Url("/echo"), .body = "{\"a\":1}"});
    // The request names no content type, so the one echoed back is the client's default for a
    // body.
    EXPECT_EQ(response.body, "{\"a\":1} as application/json");
}

TEST_F(HttpFixture, FailuresAreSortedIntoKinds)
{
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text";
    struct Case { const char* name; HttpRequest request; HttpErrorKind kind; int status; };
    // Only the 404 keeps its status; the other kinds report 0. That includes the oversized body,
    // 100000 bytes against a limit of 1000, where the server did answer. In the TLS row,
    // `substr(4)` cuts "http" off the address so that "https" can take its place.
    const Case cases[] = {
        {"404", {.url = server.Url("/missing")}, HttpErrorKind::ProtocolError, 404},
        {"closed port", {.url = closed}, HttpErrorKind::ConnectionError, 0},
        {"time-out", {.url = server.Url("/slow"), .timeoutSeconds = 0.3}, HttpErrorKind::Timeout, 0},
        {"too large", {.url = server.Url("/big"), .maxBodyBytes = 1000}, HttpErrorKind::BodyTooLarge, 0},
        {"TLS to a plain server", {.url = "https" + server.Url("/text").substr(4)}, HttpErrorKind::ConnectionError, 0},
        {"other scheme", {.url = "ftp://127.0.0.1/x"}, HttpErrorKind::ConnectionError, 0},
        {"no host", {.url = "http:///x"}, HttpErrorKind::ConnectionError, 0},
        {"blank inside", {.url = "http://127.0.0.1/a b"}, HttpErrorKind::ConnectionError, 0},
        {"user info", {.url = "http://user@127.0.0.1/"}, HttpErrorKind::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = Fetch(c.request);
        EXPECT_EQ(response.error, c.kind) << response.errorText;
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_FALSE(response.errorText.empty());
        // The time-out row relies on this bound: /slow holds its request for 3 s, so finishing
        // within 2 s shows that the client's 0.3 s limit ended it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    }
    EXPECT_FALSE(log.Contains("secret")) << "nothing of the requests' headers is logged";
}

TEST_F(HttpFixture, AReleasedOrDroppedRequestNeverCallsBack)
{
    MainThreadQueue queue;
    // The last argument allows one request at a time, so the three sent below are dealt with in
    // turn.
    HttpClient single(queue, log, 1);
    int calls = 0;
    HttpRequestHandle released = single.Send({.url = server.Url("/slow"), .timeoutSeconds = 0.3},
                                             [&](const HttpResponse&) { ++calls; });
    // Waits until the server has the request, so that `Release` is tried on a transfer under way
    // and not on one still queued.
    RunUntil([&] { return server.slowArrivals > 0; }, 2.0);
    ASSERT_EQ(server.slowArrivals, 1) << "the released request is in flight";
    released.Release();
    { HttpRequestHandle dropped = single.Send({.url = server.Url("/text")}, [&](const HttpResponse&) { ++calls; }); }
    // The handle in the block above dies at its closing brace, which drops that request. This last
    // one is queued behind it, so once it has answered the other two have had their turn and a
    // count of zero means something.
    bool lastDone = false;
    HttpRequestHandle last = single.Send({.url = server.Url("/text")}, [&](const HttpResponse&) { lastDone = true; });
    ASSERT_TRUE(RunUntil([&] { queue.Drain(); return lastDone; }, 5.0));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(released.isDone());
}

TEST_F(HttpFixture, ADetachedRequestStillCallsBack)
{
    bool called = false;
    // The returned handle is a temporary that dies at the end of this statement; without `Detach`
    // that would cancel the callback.
    client.Send({.url = server.Url("/text")}, [&](const HttpResponse&) { called = true; }).Detach();
    EXPECT_TRUE(DrainUntil([&] { return called; }));
}

TEST_F(HttpFixture, DestroyingTheClientStopsRequestsInFlightWithoutCallbacks)
{
    MainThreadQueue queue;
    bool called = false;
    // Declared outside the block so that it outlives the client. It is then the client's
    // destruction, not a dropped handle, that has to stop the callback.
    HttpRequestHandle handle;
    const auto started = std::chrono::steady_clock::now();
    {
        HttpClient shortLived(queue, log);
        handle = shortLived.Send({.url = server.Url("/slow"), .timeoutSeconds = 10}, [&](const HttpResponse&) {
            called = true;
        });
        std::this_thread::sleep_for(50ms);   // let the worker reach the server
    }
    // The request allows itself 10 s and the server holds it for 3 s, so leaving the block within
    // 2 s means the destructor broke the transfer off.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "the server would hold the request for 3 s";
    // Had an answer been posted during shutdown, this drain would run its callback.
    queue.Drain();
    EXPECT_FALSE(called);
}

namespace {
// A throw-away self-signed certificate and key for a local TLS server.
bool WriteSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (!key || !certificate) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from now for 3600 seconds.
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* host = reinterpret_cast<const unsigned char*>("127.0.0.1");
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, host, -1, -1, 0);
    // Using the subject as issuer and signing with the certificate's own key is what makes it
    // self-signed. Signing comes last because the signature covers the fields set above.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    FILE* certificateFile = std::fopen(certificatePath.c_str(), "w");
    FILE* keyFile = std::fopen(keyPath.c_str(), "w");
    // Evaluated left to right: nothing is written unless both files opened, and the key is written
    // only after the certificate succeeded.
    const bool written = certificateFile && keyFile && PEM_write_X509(certificateFile, certificate) == 1 &&
                         PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certificateFile) std::fclose(certificateFile);
    if (keyFile) std::fclose(keyFile);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return written;
}
}  // namespace

TEST_F(HttpFixture, HttpsRefusesACertificateTheSystemDoesNotTrust)
{
    TempFolder temp;
    ASSERT_TRUE(WriteSelfSignedCertificate(temp / "cert.pem", temp / "key.pem"));
    httplib::SSLServer tls((temp / "cert.pem").c_str(), (temp / "key.pem").c_str());
    // Fails here if the certificate or key could not be loaded, which would otherwise look like
    // the refusal this test is after.
    ASSERT_TRUE(tls.is_valid());
    bool served = false;
    tls.Get("/text", [&](const httplib::Request&, httplib::Response& response) {
        served = true;
        response.set_content("should not arrive", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    const HttpResponse response = Fetch({.url = "https://127.0.0.1:" + std::to_string(port) + "/text"});
    // The server is stopped and its thread joined before the checks, so no handler can still be
    // setting `served` when it is read.
    tls.stop();
    thread.join();
    EXPECT_EQ(response.error, HttpErrorKind::ConnectionError) << response.errorText;
    // A refused port gives the same error kind, so the text has to show that the certificate was
    // the reason.
    EXPECT_NE(response.errorText.find("certificate"), std::string::npos) << response.errorText;
    EXPECT_FALSE(served);
}

// A run on simulated time waits for the answers before its next frame: after AwaitAnswers every request sent so
// far, slow or refused, has its answer waiting in the main-thread queue, so one drain delivers them all.
TEST_F(HttpFixture, AwaitAnswersReturnsOnceEverySentRequestHasPostedItsAnswer)
{
    int answers = 0;
    // The two requests end far apart, one refused almost at once and the other answered after
    // about 3 s, so the wait below must last for the slower.
    HttpRequestHandle slow = client.Send({.url = server.Url("/slow")}, [&](const HttpResponse&) { ++answers; });
    HttpRequestHandle refused = client.Send({.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"},
                                            [&](const HttpResponse&) { ++answers; });
    // Released straight away, so it must neither add to `answers` nor keep `AwaitAnswers` from
    // returning.
    HttpRequestHandle dropped = client.Send({.url = server.Url("/text")});
    dropped.Release();
    client.AwaitAnswers();
    // Both transfers are over by now, yet no callback has run, because `AwaitAnswers` waits
    // without draining the queue.
    EXPECT_EQ(answers, 0) << "answers arrive only through the main thread";
    mainThread.Drain();
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(slow.isDone() && refused.isDone());
    client.AwaitAnswers();   // nothing outstanding: returns at once
}

// In lockstep the game sees answers in the order it asked, though the first transfer ends last.
TEST_F(HttpFixture, InLockstepAnswersArriveInTheOrderOfTheRequests)
{
    // Switched on before the first `Send`, so both requests below come under it.
    client.AnswerInLockstep();
    std::vector<std::string> order;
    HttpRequestHandle slow = client.Send({.url = server.Url("/slow")}, [&](const HttpResponse&) { order.push_back("slow"); });
    HttpRequestHandle quick = client.Send({.url = server.Url("/text")}, [&](const HttpResponse&) { order.push_back("quick"); });
    client.AwaitAnswers();
    mainThread.Drain();
    // /text needs no waiting while /slow is held for 3 s, so delivery in order of completion would
    // put "quick" first.
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "quick"}));
}
