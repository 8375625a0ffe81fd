/*
 * Signs a player in anonymously, then lists server regions and creates, polls and deletes match
 * tickets over HTTP. Sign-in fills the player id, access token and session token that the later
 * calls share, and those calls send the access token as a bearer header. Requests that report back
 * stay in a pending list, because their callbacks use this object. A refused answer after sign-in
 * passes through Refused, which drops the access token on a 401. Where a call takes an answer,
 * input rejected before sending is still answered asynchronously, through Later.
 */
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/online_match.h"

namespace {
// 65536 bytes, used both as the body cap of each request and as the parser's limit, so a reply
// within the first also fits the second.
constexpr std::size_t kOnlineMatchReplyBytes = std::size_t{64} << 10;

std::string OnlineMatchBase(std::string url)
{
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

bool OnlineMatchSafeAddress(const std::string& url)
{
    return url.starts_with("https://") || (url.starts_with("http://") && IsLoopbackUrl(url));
}

// Ids that go into a request path: letters, digits, '-' and '_' alone.
bool OnlineMatchPathId(const std::string& id)
{
    if (id.empty() || id.size() > 128) return false;
    // A '/', '.', '%' or '?' could change the path or query around the id, so one such character
    // refuses the whole id. The cast matters because isalnum is undefined for negative char
    // values.
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

std::string OnlineMatchReason(const HttpResponse& response)
{
    if (response.error == HttpErrorKind::Timeout) return "RequestTimeout";
    if (response.error == HttpErrorKind::ConnectionError) return "NetworkError";
    // The status is read for protocol errors alone; other failures end here. Below, 429 gives
    // TooManyRequests, 503 gives ServiceUnavailable and 409 gives Unknown.
    if (response.error != HttpErrorKind::ProtocolError) return "InvalidResponse";
    switch (response.statusCode) {
    case 400: return "InvalidArgument";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "EntityNotFound";
    case 429: return "TooManyRequests";
    default: return response.statusCode >= 500 ? "ServiceUnavailable" : "Unknown";
    }
}

OnlineError OnlineMatchError(const HttpResponse& response)
{
    std::string text = response.errorText.empty() ? "request failed" : response.errorText;
    return {std::move(text), response.statusCode, OnlineMatchReason(response)};
}

OnlineError OnlineMatchBadReply(std::string text) { return {std::move(text), 0, "InvalidResponse"}; }

std::optional<JsonValue> OnlineMatchObject(const std::string& body)
{
    // A body that is broken, too long or nested too deeply gives no value, and an array or bare
    // string at the top is refused too, so callers can look up members at once.
    JsonParse parsed = JsonValue::Parse(body, {.maxBytes = kOnlineMatchReplyBytes, .maxDepth = 16});
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return std::nullopt;
    return std::move(parsed.value);
}

// The pointer leads into the object itself, so the caller must keep that JsonValue alive and
// unchanged while using it. A missing key and a value of another type both give null.
const std::string* OnlineMatchText(const JsonValue& object, std::string_view key)
{
    const JsonValue* member = object.Find(key);
    return member && member->type() == JsonValue::Type::String ? &member->AsString() : nullptr;
}

// Builds from the inside out: each finished part is moved into its parent and not touched
// afterwards. A player without QoS results still gets an empty list.
JsonValue OnlineMatchTicketJson(const OnlineTicket& ticket)
{
    JsonValue players = JsonValue::MakeArray();
    for (const OnlineTicketPlayer& player : ticket.players) {
        JsonValue checklist = JsonValue::MakeArray();
        for (const std::string& entry : player.checklist) checklist.Push(entry);
        JsonValue attributes = JsonValue::MakeObject();
        attributes.Set("Checklist", std::move(checklist));
        attributes.Set("Version", player.version);
        JsonValue qos = JsonValue::MakeArray();
        for (const OnlineQoSResult& result : player.qosResults) {
            JsonValue entry = JsonValue::MakeObject();
            entry.Set("regionId", result.regionId);
            entry.Set("packetLoss", result.packetLoss);
            entry.Set("latency", result.latency);
            qos.Push(std::move(entry));
        }
        JsonValue entry = JsonValue::MakeObject();
        entry.Set("id", player.id);
        entry.Set("attributes", std::move(attributes));
        entry.Set("qosResults", std::move(qos));
        players.Push(std::move(entry));
    }
    JsonValue body = JsonValue::MakeObject();
    body.Set("players", std::move(players));
    body.Set("queueName", ticket.queueName);
    return body;
}

// A status reply holds a server assignment when it is an object with a whole-number status and no other kind.
std::optional<OnlineAssignment> OnlineMatchAssignment(const JsonValue& reply)
{
    const JsonValue* status = reply.Find("status");
    if (!status || status->type() != JsonValue::Type::Int) return std::nullopt;
    const std::string* type = OnlineMatchText(reply, "type");
    if (type && !type->empty() && *type != "MultiplayAssignment") return std::nullopt;
    OnlineAssignment assignment;
    assignment.status = static_cast<int>(status->AsInt());
    if (const std::string* ip = OnlineMatchText(reply, "ip")) assignment.ip = *ip;
    const JsonValue* port = reply.Find("port");
    // A port outside 1 to 65535 is ignored rather than failing the reply: 7777 is stored, while 0
    // or 70000 leaves the field at its default.
    if (port && port->type() == JsonValue::Type::Int && port->AsInt() > 0 && port->AsInt() <= 65535)
        assignment.port = static_cast<int>(port->AsInt());
    if (const std::string* id = OnlineMatchText(reply, "matchId")) assignment.matchId = *id;
    if (const std::string* message = OnlineMatchText(reply, "message")) assignment.message = *message;
    if (type) assignment.type = *type;
    return assignment;
}

class HttpOnlineMatch final : public OnlineMatch {
public:
    HttpOnlineMatch(HttpClient& client, Logger& logger, OnlineMatchSettings config)
        : http(client), log(logger), settings(std::move(config))
    {
        settings.servicesUrl = OnlineMatchBase(settings.servicesUrl);
        // The services address is trimmed first because an empty hosting address takes it over as
        // it then stands.
        settings.hostingUrl = settings.hostingUrl.empty() ? settings.servicesUrl : OnlineMatchBase(settings.hostingUrl);
        if (settings.loadSessionToken) sessionToken = settings.loadSessionToken();
    }

    // Signed in and authorized can differ: a 401 clears the access token but leaves the player id,
    // so this stays true while IsAuthorized turns false.
    bool IsSignedIn() const override { return !playerId.empty(); }
    bool IsAuthorized() const override { return !accessToken.empty(); }
    std::string PlayerId() const override { return playerId; }
    std::string AccessToken() const override { return accessToken; }
    bool SessionTokenExists() const override { return !sessionToken.empty(); }

    void SignInAnonymously(Done done) override
    {
        JsonValue body = JsonValue::MakeObject();
        if (!sessionToken.empty()) body.Set("sessionToken", sessionToken);
        HttpRequest request = Request(HttpMethod::Post, settings.servicesUrl + "/online/v1/sign-in", false);
        request.body = body.Dump();
        Track(http.Send(std::move(request), [this, done = std::move(done)](const HttpResponse& response) {
            // The new player id and tokens are stored before anyone is told, so event listeners,
            // and done after them, already see them.
            const std::optional<OnlineError> error = SignedInFrom(response);
            if (error) SignInFailed.Raise(*error);
            else SignedIn.Raise();
            done(error);
        }));
    }

    void GetQoSRegions(const std::string& fleetId, Regions answer) override
    {
        const std::string url = settings.hostingUrl + "/v1/fleets/" + fleetId + "/qos-regions";
        if (accessToken.empty()) return Later(std::move(answer), "no access token: sign in first");
        // Checked before the request is built, because the bearer token would travel to this
        // address.
        if (!OnlineMatchSafeAddress(url)) return Later(std::move(answer), "the hosting address is neither https nor local");
        if (!fleetId.empty() && !OnlineMatchPathId(fleetId)) return Later(std::move(answer), "the fleet id is not a plain id");
        Track(http.Send(Request(HttpMethod::Get, url, true), [this, answer = std::move(answer)](const HttpResponse& response) {
            if (!response.ok()) return answer(std::nullopt, Refused(response));
            answer(response.body, std::nullopt);
        }));
    }

    void CreateTicket(const OnlineTicket& ticket, Created answer) override
    {
        HttpRequest request = Request(HttpMethod::Post, settings.servicesUrl + "/online/v1/tickets", true);
        request.body = OnlineMatchTicketJson(ticket).Dump();
        Track(http.Send(std::move(request), [this, answer = std::move(answer)](const HttpResponse& response) {
            if (!response.ok()) return answer(std::nullopt, Refused(response));
            const std::optional<JsonValue> reply = OnlineMatchObject(response.body);
            // The id points into reply, which must stay in scope until the answer is given. It has
            // to pass as a path id because GetTicketStatus and DeleteTicket put it into a URL.
            const std::string* id = reply ? OnlineMatchText(*reply, "id") : nullptr;
            if (!id || !OnlineMatchPathId(*id)) return answer(std::nullopt, OnlineMatchBadReply("the ticket reply has no id"));
            answer(*id, std::nullopt);
        }));
    }

    void GetTicketStatus(const std::string& ticketId, Status answer) override
    {
        if (!OnlineMatchPathId(ticketId)) {
            // Later takes an answer that carries text, so this wrapper drops the unused string and
            // hands just the error to the status answer.
            return Later([answer = std::move(answer)](std::optional<std::string>, std::optional<OnlineError> error) {
                answer(std::nullopt, error);
            }, "the ticket id is not a plain id");
        }
        const std::string url = settings.servicesUrl + "/online/v1/tickets/" + ticketId;
        Track(http.Send(Request(HttpMethod::Get, url, true), [this, answer = std::move(answer)](const HttpResponse& response) {
            if (!response.ok()) return answer(std::nullopt, Refused(response));
            const std::optional<JsonValue> reply = OnlineMatchObject(response.body);
            if (!reply) return answer(std::nullopt, OnlineMatchBadReply("the status reply is not a JSON object"));
            // A readable object without a usable assignment is no error: the answer is a status
            // with an empty assignment, which a poller can tell from a failed request.
            answer(OnlineTicketStatus{OnlineMatchAssignment(*reply)}, std::nullopt);
        }));
    }

    void DeleteTicket(const std::string& ticketId) override
    {
        if (!OnlineMatchPathId(ticketId)) return;
        // The outcome is reported to no one, so the handle is detached instead of tracked, and no
        // callback refers to this object.
        http.Send(Request(HttpMethod::Delete, settings.servicesUrl + "/online/v1/tickets/" + ticketId, true)).Detach();
    }

private:
    HttpRequest Request(HttpMethod method, std::string url, bool bearer) const
    {
        HttpRequest request;
        request.method = method;
        request.url = std::move(url);
        request.timeoutSeconds = settings.timeoutSeconds;
        request.maxBodyBytes = kOnlineMatchReplyBytes;
        if (bearer && !accessToken.empty()) request.headers.Add("Authorization", "Bearer " + accessToken);
        return request;
    }

    // Keeps the handle so that the answer cannot outlive this object; finished ones are dropped as more start.
    void Track(HttpRequestHandle handle)
    {
        // Sweeping before the push keeps the list from growing with finished requests; a handle
        // that finishes stays until the next call here.
        std::erase_if(pending, [](const HttpRequestHandle& held) { return held.isDone(); });
        pending.push_back(std::move(handle));
    }

    // An answer of a call that sent nothing: still after the call, through an already-failed request.
    void Later(Regions answer, std::string why)
    {
        log.Warning("[ONLINE] - request not sent: " + why);
        HttpRequest request;
        request.url = "invalid:";
        // The response is ignored: the caller gets the reason with status 0, not the transport's
        // own error.
        Track(http.Send(std::move(request), [answer = std::move(answer), why](const HttpResponse&) {
            answer(std::nullopt, OnlineError{why, 0, "InvalidArgument"});
        }));
    }

    OnlineError Refused(const HttpResponse& response)
    {
        // The token is cleared before the event, so a listener finds IsAuthorized false. A second
        // 401 that arrives while the token is still empty raises nothing.
        if (response.statusCode == 401 && !accessToken.empty()) {
            accessToken.clear();
            Expired.Raise();
        }
        return OnlineMatchError(response);
    }

    std::optional<OnlineError> SignedInFrom(const HttpResponse& response)
    {
        if (!response.ok()) return OnlineMatchError(response);
        const std::optional<JsonValue> reply = OnlineMatchObject(response.body);
        const std::string* player = reply ? OnlineMatchText(*reply, "playerId") : nullptr;
        const std::string* access = reply ? OnlineMatchText(*reply, "accessToken") : nullptr;
        const std::string* session = reply ? OnlineMatchText(*reply, "sessionToken") : nullptr;
        // The checks come before the first assignment, so a failed sign-in leaves the earlier
        // player and tokens as they were. The session token is optional.
        if (!player || player->empty() || !access || access->empty()) return OnlineMatchBadReply("the sign-in reply has no player or token");
        playerId = *player;
        accessToken = *access;
        // An unchanged session token is not saved again, and a reply without one keeps the old.
        if (session && !session->empty() && *session != sessionToken) {
            sessionToken = *session;
            if (settings.saveSessionToken) settings.saveSessionToken(sessionToken);
        }
        return std::nullopt;
    }

    HttpClient& http;
    Logger& log;
    OnlineMatchSettings settings;
    std::string playerId;
    std::string accessToken;
    std::string sessionToken;
    // Declared last, so destroyed first: the handles go while the members their callbacks use
    // still exist.
    std::vector<HttpRequestHandle> pending;
};
}  // namespace

std::unique_ptr<OnlineMatch> MakeHttpOnlineMatch(HttpClient& http, Logger& log, OnlineMatchSettings settings)
{
    return std::make_unique<HttpOnlineMatch>(http, log, std::move(settings));
}
