#include "platform/http.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/log.h"
#include "platform/main_thread.h"

namespace http_detail {
struct RequestState {
    HttpRequest request;
    HttpCallback callback;
    std::atomic<bool> released{false};
    bool done = false;   // main thread only
    HttpResponse response;
};
}  // namespace http_detail

using http_detail::RequestState;

namespace {
constexpr std::string_view kTag = "Http";
constexpr const char* kSystemCertificates = "/etc/ssl/certs";

struct Target {
    std::string origin;   // scheme://host[:port]
    std::string path;     // path and query, at least "/"
    bool secure = false;
};

bool HasBadCharacter(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return true;
    return false;
}

std::optional<Target> ParseUrl(std::string_view url)
{
    if (HasBadCharacter(url)) return std::nullopt;
    Target target;
    if (url.starts_with("https://")) target.secure = true;
    else if (!url.starts_with("http://")) return std::nullopt;
    const std::size_t hostStart = url.find("//") + 2;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) hostEnd = url.size();
    const std::string_view host = url.substr(hostStart, hostEnd - hostStart);
    if (host.empty() || host.find('@') != std::string_view::npos) return std::nullopt;
    target.origin = std::string(url.substr(0, hostEnd));
    std::string_view rest = url.substr(hostEnd);
    rest = rest.substr(0, rest.find('#'));
    target.path = rest.empty() || rest.front() == '?' ? "/" + std::string(rest) : std::string(rest);
    return target;
}

// The URL without its query, which may carry credentials.
std::string LoggedUrl(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

const char* MethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Post: return "POST";
    }
    return "GET";
}

HttpResponse Failure(HttpErrorKind kind, std::string text)
{
    HttpResponse response;
    response.error = kind;
    response.errorText = std::move(text);
    return response;
}

HttpErrorKind KindOf(httplib::Error error, bool timedOut)
{
    switch (error) {
    case httplib::Error::ConnectionTimeout: return HttpErrorKind::Timeout;
    case httplib::Error::Read:
    case httplib::Error::Write: return timedOut ? HttpErrorKind::Timeout : HttpErrorKind::ConnectionError;
    case httplib::Error::Canceled:
    case httplib::Error::Compression:
    case httplib::Error::ExceedRedirectCount: return HttpErrorKind::DataProcessingError;
    default: return HttpErrorKind::ConnectionError;
    }
}

std::chrono::microseconds ToMicroseconds(double seconds)
{
    const double clamped = seconds > 0.001 ? seconds : 0.001;
    return std::chrono::microseconds(static_cast<std::int64_t>(clamped * 1e6));
}
}  // namespace

struct HttpClient::Pool {
    Pool(MainThreadQueue& main, Logger& logger) : mainThread(main), log(logger) {}

    void Work();
    HttpResponse Perform(const HttpRequest& request);
    void Deliver(const std::shared_ptr<RequestState>& state, HttpResponse response);

    MainThreadQueue& mainThread;
    Logger& log;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<RequestState>> queue;
    std::vector<std::weak_ptr<RequestState>> outstanding;   // to silence them all at shutdown
    std::vector<httplib::Client*> inFlight;                 // to stop them at shutdown
    bool stopping = false;
    std::vector<std::thread> workers;
};

void HttpClient::Pool::Work()
{
    for (;;) {
        std::shared_ptr<RequestState> state;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            state = std::move(queue.front());
            queue.pop_front();
        }
        if (state->released) continue;
        Deliver(state, Perform(state->request));
    }
}

HttpResponse HttpClient::Pool::Perform(const HttpRequest& request)
{
    const std::optional<Target> target = ParseUrl(request.url);
    if (!target) return Failure(HttpErrorKind::ConnectionError, "malformed URL '" + LoggedUrl(request.url) + "'");

    httplib::Client client(target->origin);
    if (!client.is_valid()) return Failure(HttpErrorKind::ConnectionError, "cannot reach '" + target->origin + "'");
    const std::chrono::microseconds timeout = ToMicroseconds(request.timeoutSeconds);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_follow_location(true);
    client.set_keep_alive(false);
    if (target->secure) {
        client.set_ca_cert_path("", kSystemCertificates);
        client.enable_server_certificate_verification(true);
    }

    httplib::Request outgoing;
    outgoing.method = MethodName(request.method);
    outgoing.path = target->path;
    for (const auto& [name, value] : request.headers.all()) outgoing.headers.emplace(name, value);
    if (request.method == HttpMethod::Post) {
        outgoing.body = request.body;
        outgoing.headers.emplace("Content-Type", request.contentType);
    }
    bool tooLarge = false;
    outgoing.progress = [&](std::uint64_t received, std::uint64_t) {
        tooLarge = received > request.maxBodyBytes;
        return !tooLarge;
    };

    {
        std::lock_guard lock(mutex);
        if (stopping) return Failure(HttpErrorKind::ConnectionError, "the HTTP client is shutting down");
        inFlight.push_back(&client);
    }
    const auto started = std::chrono::steady_clock::now();
    httplib::Result result = client.send(outgoing);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    {
        std::lock_guard lock(mutex);
        std::erase(inFlight, &client);
    }

    if (!result) {
        const bool timedOut = elapsed >= timeout * 0.95;
        std::string text = tooLarge ? "the reply is larger than " + std::to_string(request.maxBodyBytes) + " bytes"
                                    : httplib::to_string(result.error());
        if (target->secure && result.error() == httplib::Error::SSLServerVerification)
            text += " (certificate check failed)";
        return Failure(KindOf(result.error(), timedOut), text);
    }
    HttpResponse response;
    response.statusCode = result->status;
    for (const auto& [name, value] : result->headers) response.headers.Add(name, value);
    response.body = std::move(result->body);
    if (response.statusCode < 200 || response.statusCode > 299) {
        response.error = HttpErrorKind::ProtocolError;
        response.errorText = "HTTP status " + std::to_string(response.statusCode);
    }
    return response;
}

void HttpClient::Pool::Deliver(const std::shared_ptr<RequestState>& state, HttpResponse response)
{
    if (!response.ok())
        log.Info(std::string(MethodName(state->request.method)) + " " + LoggedUrl(state->request.url) +
                     " failed: " + response.errorText,
                 kTag);
    mainThread.Post([state, delivered = std::move(response)]() mutable {
        if (state->released) return;
        state->response = std::move(delivered);
        state->done = true;
        if (state->callback) state->callback(state->response);
    });
}

HttpClient::HttpClient(MainThreadQueue& mainThread, Logger& log, std::size_t workerCount)
    : pool(std::make_unique<Pool>(mainThread, log))
{
    if (workerCount == 0) workerCount = 1;
    for (std::size_t i = 0; i < workerCount; ++i) pool->workers.emplace_back([this] { pool->Work(); });
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(pool->mutex);
        pool->stopping = true;
        for (const std::weak_ptr<RequestState>& weak : pool->outstanding)
            if (const std::shared_ptr<RequestState> state = weak.lock()) state->released = true;
        for (httplib::Client* client : pool->inFlight) client->stop();
    }
    pool->wake.notify_all();
    for (std::thread& worker : pool->workers) worker.join();
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallback callback)
{
    auto state = std::make_shared<RequestState>();
    state->request = std::move(request);
    state->callback = std::move(callback);
    {
        std::lock_guard lock(pool->mutex);
        std::erase_if(pool->outstanding, [](const std::weak_ptr<RequestState>& weak) { return weak.expired(); });
        pool->outstanding.push_back(state);
        pool->queue.push_back(state);
    }
    pool->wake.notify_one();
    return HttpRequestHandle(std::move(state));
}

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<RequestState> requestState) : state(std::move(requestState)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept
{
    if (this != &other) {
        Release();
        state = std::move(other.state);
    }
    return *this;
}

HttpRequestHandle::~HttpRequestHandle() { Release(); }

void HttpRequestHandle::Release()
{
    if (state) state->released = true;
    state.reset();
}

void HttpRequestHandle::Detach() { state.reset(); }

bool HttpRequestHandle::isDone() const { return state && state->done; }

const HttpResponse* HttpRequestHandle::response() const { return isDone() ? &state->response : nullptr; }

const std::string* HttpHeaders::Find(std::string_view name) const
{
    for (const auto& [key, value] : entries) {
        if (key.size() != name.size()) continue;
        const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) same = lower(key[i]) == lower(name[i]);
        if (same) return &value;
    }
    return nullptr;
}
