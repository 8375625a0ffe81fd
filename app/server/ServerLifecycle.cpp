/*
 * Turns lifecycle events into HTTP requests and tracks the ones still under way. Post, SetLabel
 * and IsAssigned build a request and pass it to Send, which keeps its handle in inFlight; Idle
 * reads that list to tell whether anything is still open. A failed post or label is only logged,
 * while a failed assignment query becomes a refusal.
 */
#include "ServerLifecycle.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/log.h"

namespace {
// Everything but unreserved characters percent-encoded, so a peer's id stays one path segment.
std::string ServerLifecyclePathSegment(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Two hex digits, from the high and the low half of the byte: '/' is 0x2F, so it becomes
        // %2F. The loop's unsigned char keeps bytes from 0x80 up positive, as the table index
        // needs.
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}
}  // namespace

ServerLifecycle::ServerLifecycle(std::string url, HttpClient& client, Logger& logger)
    : baseUrl(std::move(url)), http(client), log(logger)
{
}

void ServerLifecycle::Send(HttpRequest request, HttpCallback callback)
{
    // Finished handles are dropped before a new one is added, so the list does not grow over a
    // long run.
    std::erase_if(inFlight, [](const HttpRequestHandle& handle) { return handle.isDone(); });
    inFlight.push_back(http.Send(std::move(request), std::move(callback)));
}

void ServerLifecycle::Post(const std::string& path)
{
    if (!enabled()) return;
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = baseUrl + path;
    request.body = "{}";
    request.timeoutSeconds = 5;
    Send(std::move(request), [this, path](const HttpResponse& reply) {
        if (!reply.ok()) log.Warning("lifecycle " + path + " failed: " + reply.errorText);
    });
}

void ServerLifecycle::SetLabel(const std::string& key, const std::string& value)
{
    if (!enabled()) return;
    JsonValue body = JsonValue::MakeObject();
    body.Set("key", key);
    body.Set("value", value);
    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = baseUrl + "/metadata/label";
    request.body = body.Dump();
    request.timeoutSeconds = 5;
    Send(std::move(request), [this](const HttpResponse& reply) {
        if (!reply.ok()) log.Warning("lifecycle label failed: " + reply.errorText);
    });
}

void ServerLifecycle::IsAssigned(const std::string& playerId, std::function<void(bool)> answer)
{
    if (!enabled()) {
        // Without a URL the player counts as assigned, and answer runs before this method returns.
        answer(true);
        return;
    }
    HttpRequest request;
    request.url = baseUrl + "/assigned/" + ServerLifecyclePathSegment(playerId);
    request.timeoutSeconds = kAssignedTimeoutSeconds;
    Send(std::move(request), [answer = std::move(answer)](const HttpResponse& reply) { answer(reply.ok() && reply.statusCode == 200); });
}

bool ServerLifecycle::Idle()
{
    std::erase_if(inFlight, [](const HttpRequestHandle& handle) { return handle.isDone(); });
    return inFlight.empty();
}
