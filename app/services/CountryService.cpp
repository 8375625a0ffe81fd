/*
 * Answers two country lookups from the "country" section of the settings, read anew on each
 * request. Json and Me build the same two facts in different shapes, then both pass through Shape,
 * where the settings can replace or delay the answer for that endpoint.
 */
#include "CountryService.h"

#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "platform/json.h"

namespace {
// A value that is missing or not text gives the fallback, so a partly filled section still yields
// a full answer.
std::string CountryText(const JsonValue& section, const char* key, const char* fallback)
{
    const JsonValue* value = section.Find(key);
    return value && value->type() == JsonValue::Type::String ? value->AsString() : std::string(fallback);
}
}  // namespace

void CountryService::Register(ServiceRoutes& routes)
{
    routes.Add("GET", kJsonPath, [this](const ServiceRequest& request) { return Json(request); });
    routes.Add("GET", kMePath, [this](const ServiceRequest& request) { return Me(request); });
}

ServiceResponse CountryService::Json(const ServiceRequest& request) const
{
    const JsonValue section = settings.Section("country");
    const std::optional<std::string> key = request.QueryValue("key");
    // This refusal returns before Shape, so a scripted "json" answer is seen only by requests that
    // carry a key.
    if (!key || key->empty()) return {.status = 403, .headers = {}, .body = R"({"error":"a key is required"})"};
    JsonValue body = JsonValue::MakeObject();
    body.Set("country", CountryText(section, "country", kDefaultCountry));
    body.Set("countryCode", CountryText(section, "countryCode", kDefaultCountryCode));
    return Shape(section, "json", body.Dump());
}

ServiceResponse CountryService::Me(const ServiceRequest&) const
{
    const JsonValue section = settings.Section("country");
    JsonValue ip = JsonValue::MakeObject();
    // The name sits inside "ip" while the code stays at the top level, unlike the flat answer of
    // Json.
    ip.Set("country", CountryText(section, "country", kDefaultCountry));
    JsonValue body = JsonValue::MakeObject();
    body.Set("ip", std::move(ip));
    body.Set("country_code", CountryText(section, "countryCode", kDefaultCountryCode));
    return Shape(section, "me", body.Dump());
}

ServiceResponse CountryService::Shape(const JsonValue& section, const char* endpoint, std::string body) const
{
    return ShapeResponse(section, endpoint, ServiceResponse{.status = 200, .headers = {}, .body = std::move(body)});
}
