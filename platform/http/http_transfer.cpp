/*
 * Carries out one HTTP request on the calling thread with httplib, following redirects itself. Run
 * asks one server per Exchange and lets Follow turn a redirect into the next address and method
 * until a final reply or a failure comes out. One Flight, registered with the watchdog beforehand,
 * holds the deadline for the whole chain, so each hop has only the time the earlier ones left.
 * During a send, httplib calls into BodyIntake, which collects the body or passes a download on,
 * and records why it refused one; Exchange reads those records before httplib's own error.
 */
#include "platform/http/http_transfer.h"

#include <httplib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "platform/http/http_url.h"

namespace http_detail {
namespace {
using Clock = HttpWatchdog::Clock;

constexpr const char* kSystemCertificates = "/etc/ssl/certs";
constexpr int kMostRedirects = 5;
constexpr int kNotModified = 304;
constexpr std::size_t kFileWriteBytes = std::size_t{1} << 20;   // a download's body reaches its file in writes this large

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

HttpResponse Failure(HttpErrorKind kind, std::string text)
{
    HttpResponse response;
    response.error = kind;
    response.errorText = std::move(text);
    return response;
}

// Read and Write errors cover both a silent server and a broken connection, so the caller says
// through waitRanOut which of the two it was.
HttpErrorKind KindOf(httplib::Error error, bool waitRanOut)
{
    switch (error) {
    case httplib::Error::ConnectionTimeout: return HttpErrorKind::Timeout;
    case httplib::Error::Read:
    case httplib::Error::Write: return waitRanOut ? HttpErrorKind::Timeout : HttpErrorKind::ConnectionError;
    case httplib::Error::Canceled:
    case httplib::Error::Compression: return HttpErrorKind::DataProcessingError;
    default: return HttpErrorKind::ConnectionError;
    }
}

std::chrono::microseconds AtLeastAMillisecond(Clock::duration wait)
{
    // The cast drops fractions, so a rest of 300 ns would become a wait of zero; here it becomes
    // 1000 microseconds.
    return std::max(std::chrono::duration_cast<std::chrono::microseconds>(wait), std::chrono::microseconds(1000));
}

// The decoded body as it arrives, chunked, close-delimited or compressed alike, stopped at the cap; a download's
// 2xx body goes to its file instead.
struct BodyIntake {
    const HttpRequest& request;
    std::size_t cap = 0;
    std::string body;
    bool tooLarge = false;
    bool canceled = false;
    int fileError = 0;
    int fd = -1;
    bool streaming = false;   // a 2xx body of a streamBody download is under way
    std::uint64_t fileBytes = 0;
    std::string pending;   // body bytes not yet written: the file gets them in large writes

    explicit BodyIntake(const HttpRequest& asked) : request(asked), cap(asked.maxBodyBytes) {}
    ~BodyIntake() { CloseFile(); }
    BodyIntake(const BodyIntake&) = delete;
    BodyIntake& operator=(const BodyIntake&) = delete;

    bool Take(const char* data, std::size_t size)
    {
        if (request.progress && request.progress->cancel) canceled = true;
        if (canceled) return false;
        // A download's reply outside 2xx has neither an open file nor streaming set, so its text
        // goes to body under the ordinary cap.
        if (fd >= 0 || streaming) return Write(data, size);
        // body never exceeds cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes
        // held, a piece of 15 exceeds the remaining 10 and is refused whole.
        tooLarge = size > cap - body.size();
        if (!tooLarge) body.append(data, size);
        return !tooLarge;
    }
    // A declared length past the cap is refused before the body is read. A compressed body declares the
    // length of what is sent; the decoded bytes are counted as they come.
    bool Accept(const httplib::Response& reply)
    {
        if (request.onReplyHead) request.onReplyHead(reply.status, HeadersOf(reply));
        const bool download = request.download() && reply.status >= 200 && reply.status <= 299;
        CloseFile();
        streaming = false;
        if (reply.has_header("Content-Encoding") || !reply.has_header("Content-Length")) return !download || OpenFile();
        const auto length = reply.get_header_value<std::uint64_t>("Content-Length");
        tooLarge = length > (download ? request.maxFileBytes : cap);
        if (download && request.progress) request.progress->length = length;
        // The declared size is settled before OpenFile, because opening truncates: a reply
        // declared too large leaves an existing file untouched.
        return !tooLarge && (!download || OpenFile());
    }
    // The file's last write error, when closing shows one.
    bool CloseFile()
    {
        if (fd < 0) return true;
        // The rest of pending is written only here, which is why Exchange closes the file before
        // it reads fileError. After a cancel or an earlier write error the rest is thrown away.
        if (!canceled && fileError == 0 && !pending.empty()) Flush();
        pending.clear();
        const bool closed = ::close(fd) == 0;
        if (!closed && fileError == 0) fileError = errno;
        fd = -1;
        return closed;
    }

    static HttpHeaders HeadersOf(const httplib::Response& reply)
    {
        HttpHeaders headers;
        for (const auto& [name, value] : reply.headers) headers.Add(name, value);
        return headers;
    }

private:
    bool OpenFile()
    {
        fileBytes = 0;
        if (request.progress) request.progress->received = 0;
        streaming = request.streamBody;
        if (streaming) return true;
        const std::filesystem::path folder = std::filesystem::path(request.bodyFile).parent_path();
        if (!folder.empty()) Files::CreateDirectory(folder.string());   // a failure shows in the open
        fd = ::open(request.bodyFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) fileError = errno;
        return fd >= 0;
    }

    bool Write(const char* data, std::size_t size)
    {
        // Holds for bodies with and without a declared length. fileBytes stays at or below the
        // limit, so the subtraction cannot wrap.
        tooLarge = size > request.maxFileBytes - fileBytes;
        if (tooLarge) return false;
        fileBytes += size;
        if (!streaming) pending.append(data, size);
        if (!streaming && pending.size() >= kFileWriteBytes && !Flush()) return false;
        if (request.onBodyPiece) request.onBodyPiece(data, size);
        if (request.progress) request.progress->received = fileBytes;
        return true;
    }

    // One write may take only part: of 1,048,576 bytes it might take 400,000, and the next pass
    // goes on from there. An interrupted call is repeated, and a return of 0 sets no errno, so
    // ENOSPC is recorded. On failure pending stays full, but fileError keeps CloseFile from trying
    // it again.
    bool Flush()
    {
        for (std::size_t done = 0; done < pending.size();) {
            const ssize_t put = ::write(fd, pending.data() + done, pending.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                fileError = put < 0 ? errno : ENOSPC;
                return false;
            }
            done += static_cast<std::size_t>(put);
        }
        pending.clear();
        return true;
    }
};

// Holds working copies of the URL, method, body and headers, which redirects change, while request
// keeps what the caller asked for. request is a reference and must outlive the transfer.
class Transfer {
public:
    Transfer(const HttpRequest& asked, HttpWatchdog& watchdog)
        : request(asked),
          flight(watchdog, Deadline(asked.timeoutSeconds), asked.progress ? &asked.progress->cancel : nullptr),
          url(asked.url), method(asked.method),
          body(asked.body), headers(asked.headers)
    {
    }

    HttpResponse Run()
    {
        const std::optional<HttpTarget> first = ParseHttpUrl(url);
        if (!first) return Failure(HttpErrorKind::ConnectionError, "malformed URL '" + LoggedUrl(url) + "'");
        const std::string origin = first->origin;
        for (int redirects = 0;; ++redirects) {
            // Dereferenced without a check because url has parsed already: the first one above,
            // later ones in ResolveRedirect.
            HttpResponse reply = Exchange(*ParseHttpUrl(url));
            reply.url = url;
            if (!reply.ok() || !IsRedirect(reply.statusCode)) return reply;
            if (!Follow(reply, redirects, origin)) return reply;
        }
    }

private:
    static Clock::time_point Deadline(double seconds)
    {
        // The upper bound of 86,400 s keeps the conversion to integer clock ticks from
        // overflowing.
        const double bounded = seconds > 0.001 ? std::min(seconds, 24.0 * 3600.0) : 0.001;   // NaN too
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
    }

    // Turns `reply` into the failure that ends the request, or moves the request on to the next address.
    bool Follow(HttpResponse& reply, int redirects, const std::string& origin)
    {
        const std::string* location = reply.headers.Find("Location");
        std::optional<std::string> next = location ? ResolveRedirect(url, *location) : std::nullopt;
        // Assumes failure until the last branch clears it. The counter starts at 0, so five
        // redirects are followed and the sixth, met with redirects at 5, ends the request.
        reply.error = HttpErrorKind::ProtocolError;
        if (!location) reply.errorText = "HTTP status " + std::to_string(reply.statusCode) + " without a Location";
        else if (!next) reply.errorText = "a redirect to '" + LoggedUrl(*location) + "', which is no http(s) address";
        else if (redirects == kMostRedirects) reply.errorText = "more than " + std::to_string(kMostRedirects) + " redirects";
        else reply.error = HttpErrorKind::None;
        if (!reply.ok()) return false;
        // 303 turns any method but HEAD into a GET, 301 and 302 do so only to a POST, and 307 and
        // 308 repeat method and body: a PUT stays a PUT on 302 but becomes a GET on 303.
        const bool becomesGet = reply.statusCode == 303 || ((reply.statusCode == 301 || reply.statusCode == 302) &&
                                                            method == HttpMethod::Post);
        if (becomesGet && method != HttpMethod::Head) {
            method = HttpMethod::Get;
            body.clear();
        }
        url = std::move(*next);
        // Origins are compared as text with the first server's, so the same host with its default
        // port spelled out counts as another. Once dropped, the credentials stay dropped, even if
        // a later redirect leads back.
        if (ParseHttpUrl(url)->origin != origin) DropCredentials();
        return true;
    }

    // The caller's credentials are for the server it named, not for whoever that server sends it on to.
    void DropCredentials()
    {
        HttpHeaders kept;
        for (const auto& [name, value] : headers.all())
            if (!SameName(name, "Authorization")) kept.Add(name, value);
        headers = std::move(kept);
    }

    httplib::Request Outgoing(const HttpTarget& target, BodyIntake& intake) const
    {
        httplib::Request outgoing;
        outgoing.method = MethodName(method);
        outgoing.path = target.path;
        for (const auto& [name, value] : headers.all()) outgoing.headers.emplace(name, value);
        if (method == HttpMethod::Post || method == HttpMethod::Put) {
            outgoing.body = body;
            outgoing.headers.emplace("Content-Type", request.contentType);
        }
        // Both callbacks hold intake by reference, so it must outlive the returned request.
        // Returning false from either makes httplib give up the transfer with Canceled.
        outgoing.response_handler = [&intake](const httplib::Response& reply) { return intake.Accept(reply); };
        outgoing.content_receiver = [&intake](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
            return intake.Take(data, size);
        };
        return outgoing;
    }

    std::shared_ptr<httplib::Client> Connection(const HttpTarget& target, std::chrono::microseconds wait) const
    {
        auto connection = std::make_shared<httplib::Client>(target.origin);
        // These limits apply to single waits, not to the total, so a server that trickles bytes
        // could stay within them; the watchdog's deadline covers that case. With 30 s left and an
        // idle timeout of 10 s, a read waits at most 10 s.
        connection->set_connection_timeout(wait);
        connection->set_read_timeout(request.idleTimeoutSeconds > 0.0
                                         ? std::min(wait, AtLeastAMillisecond(std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(request.idleTimeoutSeconds))))
                                         : wait);
        connection->set_write_timeout(wait);
        connection->set_follow_location(false);   // followed here, under our own rules
        connection->set_keep_alive(false);
        if (target.secure) {
            connection->set_ca_cert_path("", kSystemCertificates);
            connection->enable_server_certificate_verification(true);
        }
        return connection;
    }

    HttpResponse TimedOut() const
    {
        return Failure(HttpErrorKind::Timeout, "no complete reply within " + std::to_string(request.timeoutSeconds) + " s");
    }

    // One server asked once.
    HttpResponse Exchange(const HttpTarget& target)
    {
        const Clock::duration left = flight.deadline() - Clock::now();
        if (left <= Clock::duration::zero() || flight.expired()) return TimedOut();
        const std::chrono::microseconds wait = AtLeastAMillisecond(left);
        const std::shared_ptr<httplib::Client> connection = Connection(target, wait);
        if (!connection->is_valid()) return Failure(HttpErrorKind::ConnectionError, "cannot reach '" + target.origin + "'");
        BodyIntake intake(request);
        const httplib::Request outgoing = Outgoing(target, intake);
        // Attached before the send so that the watchdog can stop the connection from its own
        // thread. Attach refuses once the deadline has passed or StopAll was called, and the test
        // inside tells the two apart.
        if (!flight.Attach(connection)) {
            if (flight.expired() || Clock::now() >= flight.deadline()) return TimedOut();
            return Failure(HttpErrorKind::ConnectionError, "the HTTP client is shutting down");
        }
        const Clock::time_point started = Clock::now();
        httplib::Result result = connection->send(outgoing);
        const Clock::duration elapsed = Clock::now() - started;
        flight.Detach();
        const bool fileClosed = intake.CloseFile();
        // The order of these checks matters. A cancel also makes the watchdog mark the flight as
        // expired, so it must be told before TimedOut; and a body refused by intake comes back
        // from httplib as a plain Canceled, so the intake's own reasons go before result.
        if (intake.canceled || (request.progress && request.progress->cancel))
            return Failure(HttpErrorKind::Canceled, "canceled by the caller");
        if (intake.tooLarge) return Failure(HttpErrorKind::BodyTooLarge, "the reply is larger than " + std::to_string(LimitOf(request)) + " bytes");
        if (intake.fileError != 0 || !fileClosed) return FileFailure(intake.fileError);
        if (flight.expired()) return TimedOut();
        // With a wait of 10 s, a read or write error from 9.5 s on is taken as a timeout, an
        // earlier one as a broken connection.
        if (!result) return FailureOf(result.error(), target, elapsed >= wait * 0.95);
        return Reply(*result, std::move(intake.body));
    }

    static std::uint64_t LimitOf(const HttpRequest& asked)
    {
        return asked.download() ? asked.maxFileBytes : asked.maxBodyBytes;
    }

    HttpResponse FileFailure(int error) const
    {
        HttpResponse failed = Failure(HttpErrorKind::FileError, "cannot write '" + request.bodyFile + "': " + std::strerror(error));
        failed.fileErrorNumber = error;
        return failed;
    }

    static HttpResponse FailureOf(httplib::Error error, const HttpTarget& target, bool waitRanOut)
    {
        std::string text = httplib::to_string(error);
        if (target.secure && error == httplib::Error::SSLServerVerification) text += " (certificate check failed)";
        return Failure(KindOf(error, waitRanOut), std::move(text));
    }

    // A redirect status gets no error, because Run follows only replies that are ok. 200 gets none
    // either, 304 becomes NotModified, and 404 becomes a ProtocolError that keeps its body.
    static HttpResponse Reply(const httplib::Response& reply, std::string body)
    {
        HttpResponse response;
        response.statusCode = reply.status;
        for (const auto& [name, value] : reply.headers) response.headers.Add(name, value);
        response.body = std::move(body);
        if (response.statusCode == kNotModified) {
            response.error = HttpErrorKind::NotModified;
            response.errorText = "not modified";
        } else if ((response.statusCode < 200 || response.statusCode > 299) && !IsRedirect(response.statusCode)) {
            response.error = HttpErrorKind::ProtocolError;
            response.errorText = "HTTP status " + std::to_string(response.statusCode);
        }
        return response;
    }

    const HttpRequest& request;
    HttpWatchdog::Flight flight;
    std::string url;
    HttpMethod method;
    std::string body;
    HttpHeaders headers;
};
}  // namespace

HttpResponse PerformTransfer(const HttpRequest& request, HttpWatchdog& watchdog)
{
    return Transfer(request, watchdog).Run();
}
}  // namespace http_detail
