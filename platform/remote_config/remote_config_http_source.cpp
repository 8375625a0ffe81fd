#include <algorithm>

#include "platform/http.h"
#include "platform/remote_config.h"

namespace {
constexpr int kNotModified = 304;
constexpr int kTooManyRequests = 429;

RemoteConfigReply FromResponse(const HttpResponse& response)
{
    RemoteConfigReply reply;
    if (response.statusCode == kNotModified) {
        reply.kind = RemoteConfigReply::Kind::NotModified;
        return reply;
    }
    if (!response.ok()) {
        reply.reason = response.statusCode == kTooManyRequests ? RemoteConfigFailureReason::Throttled
                                                               : RemoteConfigFailureReason::Error;
        reply.error = response.statusCode != 0
                          ? "the service answered " + std::to_string(response.statusCode)
                          : (response.error == HttpErrorKind::Timeout ? "the service did not answer in time: "
                                                                      : "the service cannot be reached: ") +
                                response.errorText;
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
        std::erase_if(inFlight, [](const HttpRequestHandle& handle) { return handle.isDone(); });
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = timeoutSeconds;
        request.maxBodyBytes = kRemoteConfigTemplateMaxBytes;
        // No If-None-Match yet: the HTTP client follows 3xx replies as redirects, so a 304 would come back as a
        // failure. An unchanged template is still recognised by its ETag (RemoteConfigClient).
        (void)knownEtag;
        // The handles die with the source, and their callbacks with them.
        inFlight.push_back(http.Send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
            done(FromResponse(response));
        }));
    }

private:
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
