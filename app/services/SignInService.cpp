/*
 * Signs players in anonymously and later tells which player a request's bearer token belongs to.
 * SignIn finds or makes the player id in the session map, then files a fresh access token with its
 * expiry in a second map, which PlayerOf reads. One mutex guards both maps and the player counter;
 * SignIn takes it only after the settings and the body have been read.
 */
#include "SignInService.h"

#include "ServiceAnswers.h"
#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "platform/json.h"

void SignInService::Register(ServiceRoutes& routes)
{
    routes.Add("POST", kPath, [this](const ServiceRequest& request) { return SignIn(request); });
}

ServiceResponse SignInService::SignIn(const ServiceRequest& request)
{
    const JsonValue section = settings.Section("online");
    // An empty body counts as {}, so a first sign-in can come without one.
    const JsonParse parsed = JsonValue::Parse(request.body.empty() ? "{}" : request.body, {.maxBytes = 4096, .maxDepth = 8});
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object)
        return ShapeResponse(section, "sign-in", ServiceErrorAnswer(400, "the body is not a JSON object"));
    const JsonValue* cached = parsed.value->Find("sessionToken");
    if (cached && cached->type() != JsonValue::Type::String)
        return ShapeResponse(section, "sign-in", ServiceErrorAnswer(400, "sessionToken is not a string"));
    const JsonValue* seconds = section.Find("token_seconds");
    const double tokenSeconds = seconds && seconds->IsNumber() ? seconds->AsDouble() : kDefaultTokenSeconds;

    const std::lock_guard lock(mutex);
    std::string sessionToken = cached ? cached->AsString() : std::string();
    auto session = sessions.find(sessionToken);
    if (session == sessions.end()) {
        // An unknown token from the client is not adopted: the new session gets one made here. The
        // counter keeps player ids distinct, the first being player-1- plus up to eight random
        // characters.
        sessionToken = RandomServiceToken();
        session = sessions.emplace(sessionToken, "player-" + std::to_string(++players) + "-" + RandomServiceToken().substr(0, 8)).first;
    }
    const std::string accessToken = RandomServiceToken();
    accessTokens[accessToken] = {session->second, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                                     std::chrono::duration<double>(tokenSeconds))};
    JsonValue body = JsonValue::MakeObject();
    body.Set("playerId", session->second);
    body.Set("accessToken", accessToken);
    body.Set("sessionToken", sessionToken);
    // Whole seconds only: with token_seconds 2.5 the client reads 2 while the token lasts 2.5.
    body.Set("expiresIn", static_cast<std::int64_t>(tokenSeconds));
    return ShapeResponse(section, "sign-in", {.status = 200, .headers = {}, .body = body.Dump()});
}

std::optional<std::string> SignInService::PlayerOf(const ServiceRequest& request)
{
    const std::string* header = request.Header("authorization");
    if (!header || !header->starts_with("Bearer ")) return std::nullopt;
    const std::lock_guard lock(mutex);
    const auto found = accessTokens.find(header->substr(7));
    if (found == accessTokens.end()) return std::nullopt;
    // Expiry is checked on use, and the entry goes when its token is next presented.
    if (Clock::now() >= found->second.expires) {
        accessTokens.erase(found);
        return std::nullopt;
    }
    return found->second.playerId;
}
