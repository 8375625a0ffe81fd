/*
 * Fetches a template over HTTP and turns each answer into a reply object. Request sends the
 * caller's known tag along, FromResponse builds the reply on the HTTP worker, and the final
 * callback moves it into done on the main thread. Both callbacks share that reply through one
 * shared_ptr, so the worker's write has to come first.
 */
#include <algorithm>

#include "platform/http.h"
#include "platform/remote_config.h"

namespace {
constexpr int kTooManyRequests = 429;

std::string FailureText(const HttpResponse& response)
{
    // A non-zero status means a server did answer, so the transport error is consulted only when
    // the status is 0.
    if (response.statusCode != 0) return "the service answered " + std::to_string(response.statusCode);
    switch (response.error) {
    case HttpErrorKind::Timeout: return "the service did not answer in time: " + response.errorText;
    case HttpErrorKind::BodyTooLarge: return "the service's reply is too large: " + response.errorText;
    default: return "the service cannot be reached: " + response.errorText;
    }
}

RemoteConfigReply FromResponse(const HttpResponse& response)
{
    RemoteConfigReply reply;
    // Tested before ok() and the parser, because a not-modified answer brings no template to
    // parse.
    if (response.notModified()) {
        reply.kind = RemoteConfigReply::Kind::NotModified;
        return reply;
    }
    if (!response.ok()) {
        reply.reason = response.statusCode == kTooManyRequests ? RemoteConfigFailureReason::Throttled
                                                               : RemoteConfigFailureReason::Error;
        reply.error = FailureText(response);
        return reply;
    }
    RemoteConfigTemplateParse parsed = ParseRemoteConfigTemplate(response.body);
    if (!parsed.value) {
        reply.error = "the service's reply is no template: " + parsed.error;
        return reply;
    }
    reply.kind = RemoteConfigReply::Kind::Template;
    reply.value = std::move(*parsed.value);
    const std::string* etag = response.headers.Find("ETag");
    // The parser leaves etag alone, so it is filled in here. Without the header it is empty, and
    // handing that back to Request sends no If-None-Match.
    reply.value.etag = etag ? *etag : std::string();
    return reply;
}

class HttpRemoteConfigSource final : public RemoteConfigSource {
public:
    HttpRemoteConfigSource(HttpClient& client, std::string address, double timeout)
        : http(client), url(std::move(address)), timeoutSeconds(timeout)
    {
    }

    void Request(const std::string& knownEtag, Done done) override
    {
        // Drops finished handles first; otherwise the list would grow with every request.
        std::erase_if(inFlight, [](const HttpRequestHandle& handle) { return handle.isDone(); });
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = timeoutSeconds;
        request.maxBodyBytes = kRemoteConfigTemplateMaxBytes;
        if (!knownEtag.empty()) request.headers.Add("If-None-Match", knownEtag);
        // The template is parsed on the HTTP worker: a large one must not hold up a frame. The reply is
        // written there before the response is queued for the main thread, and read only after.
        auto reply = std::make_shared<RemoteConfigReply>();
        request.onWorker = [reply](HttpResponse& response) {
            *reply = FromResponse(response);
            // The main-thread callback ignores the response and uses only the parsed reply, so the
            // text can go now.
            response.body.clear();
        };
        // The handles die with the source, and their callbacks with them.
        inFlight.push_back(http.Send(std::move(request), [reply, done = std::move(done)](const HttpResponse&) {
            done(std::move(*reply));
        }));
    }

private:
    // Held by reference: the client must outlive this source.
    HttpClient& http;
    std::string url;
    double timeoutSeconds;
    std::vector<HttpRequestHandle> inFlight;
};
}  // namespace

std::unique_ptr<RemoteConfigSource> MakeHttpRemoteConfigSource(HttpClient& http, std::string url, double timeoutSeconds)
{
    return std::make_unique<HttpRemoteConfigSource>(http, std::move(url), timeoutSeconds);
}
