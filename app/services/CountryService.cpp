#include "CountryService.h"

#include <algorithm>
#include <chrono>

#include "ServicesSettings.h"
#include "platform/json.h"

namespace {
using Clock = ResponseStream::Clock;

std::string CountryText(const JsonValue& section, const char* key, const char* fallback)
{
    const JsonValue* value = section.Find(key);
    return value && value->type() == JsonValue::Type::String ? value->AsString() : std::string(fallback);
}

// The body, held back until a moment has passed.
class CountryHangingBody final : public ResponseStream {
public:
    CountryHangingBody(std::string text, Clock::time_point until) : body(std::move(text)), release(until) {}
    std::uint64_t length() const override { return body.size(); }
    Step Next(Clock::time_point now, std::size_t most, std::string& out) override
    {
        if (now < release) return {false, release};
        const std::size_t count = std::min(most, body.size() - sent);
        out.append(body, sent, count);
        sent += count;
        return {};
    }

private:
    std::string body;
    Clock::time_point release;
    std::size_t sent = 0;
};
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
    ip.Set("country", CountryText(section, "country", kDefaultCountry));
    JsonValue body = JsonValue::MakeObject();
    body.Set("ip", std::move(ip));
    body.Set("country_code", CountryText(section, "countryCode", kDefaultCountryCode));
    return Shape(section, "me", body.Dump());
}

ServiceResponse CountryService::Shape(const JsonValue& section, const char* endpoint, std::string body) const
{
    ServiceResponse response{.status = 200, .headers = {}, .body = std::move(body)};
    const JsonValue* shape = section.Find(endpoint);
    if (!shape || shape->type() != JsonValue::Type::Object) return response;
    if (const JsonValue* status = shape->Find("status"); status && status->type() == JsonValue::Type::Int) {
        response.status = static_cast<int>(std::clamp<std::int64_t>(status->AsInt(), 100, 599));
    }
    if (const JsonValue* raw = shape->Find("body"); raw && raw->type() == JsonValue::Type::String) {
        response.body = raw->AsString();
    }
    const JsonValue* hang = shape->Find("hang_seconds");
    if (hang && hang->IsNumber() && hang->AsDouble() > 0.0) {
        const auto wait = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(hang->AsDouble(), 3600.0)));
        response.stream = std::make_shared<CountryHangingBody>(response.body, Clock::now() + wait);
    }
    return response;
}
