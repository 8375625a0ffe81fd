// platform/http.h: HTTP and HTTPS requests. A request runs on a worker thread of the client; its result comes
// back through the main-thread queue, between frames, and never inside Send. Every request has a deadline for
// the whole of it, so a peer that answers a byte at a time cannot hold a worker longer, and while every worker
// is busy more start, so one stalled peer holds only its own requests. Redirects are followed, at most five,
// to http and https addresses only. A reply body is counted as it is decoded, whatever its transfer encoding,
// and the transfer stops at the caller's cap. HTTPS certificates are checked against the system store.
// Request headers (bearer tokens) never reach a log, nor an address a redirect leads to on another origin.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Logger;
class MainThreadQueue;

enum class HttpMethod { Get, Head, Post, Put, Delete };

class HttpHeaders {
public:
    void Add(std::string name, std::string value) { entries.emplace_back(std::move(name), std::move(value)); }
    // The first value under the name, compared ignoring ASCII case; null when absent.
    const std::string* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& all() const { return entries; }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

struct HttpResponse;

// A download's state as it runs, shared between the worker and the caller: read it any time, from any thread.
struct HttpTransferProgress {
    std::atomic<std::uint64_t> received{0};   // body bytes written so far
    std::atomic<std::uint64_t> length{0};     // the reply's Content-Length; 0 until known
    std::atomic<bool> cancel{false};          // set it to stop the transfer: it ends as Canceled soon after
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                        // http:// or https://
    HttpHeaders headers{};
    double timeoutSeconds = 10.0;           // the whole request, redirects included; then it fails as Timeout
    std::string body{};                     // Post and Put only
    std::string contentType = "application/json";
    std::size_t maxBodyBytes = std::size_t{32} << 20;   // of the decoded body
    // A download: a 2xx reply's body goes to this file (created or emptied, its folder made on the worker when
    // missing) as it arrives, not into `body`, up to
    // maxFileBytes; any other reply keeps its body in `body` under maxBodyBytes. A failed write ends the request
    // as FileError with the write's errno in `fileErrorNumber` (ENOSPC: the disk is full).
    std::string bodyFile{};
    // A download that writes no file: a 2xx reply's body goes only to onBodyPiece, up to maxFileBytes.
    bool streamBody = false;
    std::uint64_t maxFileBytes = std::uint64_t{16} << 30;
    // Seconds a read may wait for the peer before the request fails as Timeout; 0: up to the whole deadline.
    double idleTimeoutSeconds = 0.0;
    std::shared_ptr<HttpTransferProgress> progress{};
    // Run on the worker: when a reply's head is in, before its body; and with each piece of a download's body
    // once it is written to bodyFile, or as it arrives with streamBody (a running hash, an unpacker, say). They
    // may touch only what they own.
    std::function<void(int status, const HttpHeaders& headers)> onReplyHead{};
    std::function<void(const char* data, std::size_t size)> onBodyPiece{};
    // Runs on the worker once the reply is in, before it goes to the main thread: the place for heavy work on
    // the body, such as parsing it. It may touch only the response and what it owns.
    std::function<void(HttpResponse&)> onWorker{};

    bool download() const { return !bodyFile.empty() || streamBody; }
};

enum class HttpErrorKind {
    None,
    NotModified,           // no failure: a 304 to a conditional request; the caller keeps the body it holds
    ConnectionError,       // no connection: bad URL, refused, DNS, TLS or certificate failure
    ProtocolError,         // a status outside 200..299, a redirect to no http(s) address or one past the fifth
    DataProcessingError,   // a reply that could not be taken in: malformed or undecodable
    BodyTooLarge,          // the decoded body passed maxBodyBytes; the transfer was stopped there
    Timeout,               // no complete reply by the deadline (a connection error to callers without time-outs)
    Canceled,              // the caller set the progress's cancel switch
    FileError,             // a download's body file could not be written
};

struct HttpResponse {
    int statusCode = 0;   // 0 when there was no reply
    HttpHeaders headers{};
    std::string body;
    std::string url;      // the address the reply came from, after any redirects
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorText;
    int fileErrorNumber = 0;   // FileError: the errno of the failed write
    bool ok() const { return error == HttpErrorKind::None; }
    bool notModified() const { return error == HttpErrorKind::NotModified; }
};

// Whether the URL's host is this machine: "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackUrl(std::string_view url);

using HttpCallback = std::function<void(const HttpResponse&)>;

namespace http_detail {
struct RequestState;
}

// Owns a request's callback. Dropping or releasing the handle means the callback never runs, so a handle kept
// by an object cannot call back into it after it is gone. Main thread only.
class [[nodiscard]] HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<http_detail::RequestState> requestState);
    HttpRequestHandle(HttpRequestHandle&&) noexcept = default;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;
    ~HttpRequestHandle();

    void Release();   // the callback is never called; a request not yet started is not sent
    void Detach();    // let the request finish and call back without this handle
    bool isDone() const;                    // the response was delivered
    const HttpResponse* response() const;   // once delivered, for polling; else null

private:
    std::shared_ptr<http_detail::RequestState> state;
};

class HttpClient {
public:
    static constexpr std::size_t kMostWorkers = 16;

    // `workerCount` workers wait for requests; while every worker is busy, a new request starts another, up
    // to kMostWorkers, past which requests wait for the first worker to be free.
    HttpClient(MainThreadQueue& mainThread, Logger& log, std::size_t workerCount = 4);
    ~HttpClient();   // stops requests in flight and waits for the workers; no callback runs afterwards
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request, HttpCallback callback = {});

    // From here on, answers are held until AwaitAnswers, which posts them in the order their requests were
    // sent, whichever transfer ended first. Downloads (a bodyFile or streamBody) are not held: they run for as
    // long as their transfer takes and answer when it ends; their caller follows them by their progress.
    void AnswerInLockstep();
    // Waits until every request sent so far has posted its answer to the main thread (or was released before it
    // started). A run on simulated time calls it before each frame, so an answer reaches the game at the frame
    // after its request, however long the transfer took on the wall clock; each request still ends at its
    // timeout at the latest.
    void AwaitAnswers();

private:
    struct Pool;
    std::unique_ptr<Pool> pool;
};
