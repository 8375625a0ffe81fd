/*
 * Plays an ads network from a script in the settings. Both routes first fetch the section through
 * ReadableSection, which checks it as a whole and yields null when it is absent or faulty, so the
 * later reads can ignore their error results. Load then layers the built-in values, the defaults
 * and the unit's own entry, decides between an ad and an error, and lets ShapeResponse alter the
 * finished answer. One mutex guards the random generator, the response counter and the last
 * reported fault.
 */
#include "AdsService.h"

#include <array>
#include <tuple>
#include <utility>

#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "platform/json.h"

namespace {
constexpr std::array<const char*, 5> kAdsServiceAdapters{"first", "second", "third", "fourth", "fifth"};
constexpr const char* kAdsServiceDomain = "local.ads";

// One ad unit's script; every member may be given by the defaults or the unit's own entry.
struct AdsServiceUnit {
    double fill = 1.0;
    double latencySeconds = 0.5;
    JsonValue loadError;                 // null: none
    JsonValue showError;
    double closeAfterSeconds = 2.0;
    double clickRate = 0.0;
    JsonValue reward = JsonValue(JsonValue::Object{{"type", "coins"}, {"amount", 1}});
    JsonValue paid;                      // null: the ad raises no paid event
    bool hang = false;
};

// Returns an error text, or an empty string when the value is good or absent. An absent key leaves
// target alone, which is what lets one entry be laid over another.
std::string AdsServiceNumber(const JsonValue& entry, const char* key, double most, double& target)
{
    const JsonValue* value = entry.Find(key);
    if (!value) return {};
    if (!value->IsNumber() || value->AsDouble() < 0.0 || value->AsDouble() > most)
        return std::string(key) + " is not a number from 0 to " + std::to_string(static_cast<int>(most));
    target = value->AsDouble();
    return {};
}

bool AdsServiceIsText(const JsonValue* value) { return value && value->type() == JsonValue::Type::String; }

// null, or an object whose members have the types the game reads.
std::string AdsServiceObject(const JsonValue& entry, const char* key,
                             std::initializer_list<std::pair<const char*, JsonValue::Type>> members, JsonValue& target)
{
    const JsonValue* value = entry.Find(key);
    if (!value) return {};
    // An explicit null differs from an absent key: "reward": null removes the reward that the
    // defaults gave, while leaving the key out keeps it.
    if (value->IsNull()) {
        target = JsonValue();
        return {};
    }
    if (value->type() != JsonValue::Type::Object) return std::string(key) + " is neither null nor an object";
    for (const auto& [name, type] : members) {
        const JsonValue* member = value->Find(name);
        // A member asked for as Float also takes an integer, so a reward amount of 1 passes. One
        // asked for as Int, such as code or micros, must be an Int.
        const bool number = type == JsonValue::Type::Float && member && member->IsNumber();
        if (!member || (member->type() != type && !number)) return std::string(key) + "." + name + " is missing or of another type";
    }
    // The object replaces the earlier one whole, with no merging of members; members beyond the
    // required ones are copied unchecked.
    target = *value;
    return {};
}

// Lays the entry over what unit already holds and stops at the first fault. The members read
// before the fault stay changed, so a unit is of use only when the returned text is empty.
std::string AdsServiceRead(const JsonValue& entry, AdsServiceUnit& unit)
{
    if (entry.type() != JsonValue::Type::Object) return "is not an object";
    constexpr double kLongest = 3600.0;
    for (const auto& [key, most, target] : {std::tuple{"fill", 1.0, &unit.fill},
                                            std::tuple{"latency_seconds", kLongest, &unit.latencySeconds},
                                            std::tuple{"close_after_seconds", kLongest, &unit.closeAfterSeconds},
                                            std::tuple{"click_rate", 1.0, &unit.clickRate}}) {
        if (std::string error = AdsServiceNumber(entry, key, most, *target); !error.empty()) return error;
    }
    using T = JsonValue::Type;
    const std::initializer_list<std::pair<const char*, T>> error{{"code", T::Int}, {"message", T::String}, {"domain", T::String}};
    for (const auto& [key, target] : {std::pair{"load_error", &unit.loadError}, std::pair{"show_error", &unit.showError}}) {
        if (std::string fault = AdsServiceObject(entry, key, error, *target); !fault.empty()) return fault;
    }
    if (std::string fault = AdsServiceObject(entry, "reward", {{"type", T::String}, {"amount", T::Float}}, unit.reward); !fault.empty())
        return fault;
    const std::initializer_list<std::pair<const char*, T>> paid{{"micros", T::Int}, {"currency", T::String}, {"precision", T::Int}};
    if (std::string fault = AdsServiceObject(entry, "paid", paid, unit.paid); !fault.empty()) return fault;
    if (const JsonValue* hang = entry.Find("hang")) {
        if (hang->type() != T::Bool) return "hang is not true or false";
        unit.hang = hang->AsBool();
    }
    return {};
}

// These names share the section with the ad-unit ids but hold other things, so they are neither
// checked as units nor looked up as one. A unit with such an id gets the defaults.
bool AdsServiceReservedKey(const std::string& key)
{
    return key == "defaults" || key == "initialize_seconds" || key == "status" || key == "load";
}

// Every entry of the section, so that a fault anywhere is found when the file changes, not at the unit's load.
std::string AdsServiceCheck(const JsonValue& section)
{
    if (section.type() != JsonValue::Type::Object) return "is not an object";
    AdsServiceUnit defaults;
    if (const JsonValue* entry = section.Find("defaults")) {
        if (std::string error = AdsServiceRead(*entry, defaults); !error.empty()) return "defaults: " + error;
    }
    // Only the check matters here; the value is dropped, and Status reads it again with the same
    // limit of 60.
    double initialize = 0.0;
    if (std::string error = AdsServiceNumber(section, "initialize_seconds", 60.0, initialize); !error.empty()) return error;
    for (const JsonValue::Member& member : section.AsObject()) {
        if (AdsServiceReservedKey(member.key)) continue;
        AdsServiceUnit unit = defaults;
        if (std::string error = AdsServiceRead(member.value, unit); !error.empty()) return member.key + ": " + error;
    }
    return {};
}

AdsServiceUnit AdsServiceUnitOf(const JsonValue& section, const std::string& adUnitId)
{
    AdsServiceUnit unit;
    // Null means no usable section, so the unit keeps the values its members are declared with.
    if (section.IsNull()) return unit;
    if (const JsonValue* defaults = section.Find("defaults")) AdsServiceRead(*defaults, unit);
    // Read last, so the unit's own values win. With a default latency of 2 and an own entry that
    // gives only a fill of 0, the unit has latency 2, fill 0 and the built-in 2 seconds before
    // closing.
    if (const JsonValue* own = section.Find(adUnitId); own && !AdsServiceReservedKey(adUnitId)) AdsServiceRead(*own, unit);
    return unit;
}

JsonValue AdsServiceError(int code, const char* message)
{
    return JsonValue(JsonValue::Object{{"code", code}, {"message", message}, {"domain", kAdsServiceDomain}});
}

ServiceResponse AdsServiceBadRequest(const std::string& what)
{
    JsonValue body = JsonValue::MakeObject();
    body.Set("error", what);
    return {.status = 400, .headers = {}, .body = body.Dump()};
}

// What a real network tells of the ad it filled: the response, the adapter that filled it and the mediation.
JsonValue AdsServiceResponseInfo(const std::string& adUnitId, const std::string& format, std::uint64_t number,
                                 double latencySeconds)
{
    JsonValue mapping = JsonValue::MakeObject();
    mapping.Set("ad_unit_id", adUnitId);
    JsonValue adapter = JsonValue::MakeObject();
    adapter.Set("ad_source_id", "local-source-1");
    adapter.Set("ad_source_instance_id", "local-instance-" + format);
    adapter.Set("ad_source_instance_name", "Local " + format);
    adapter.Set("ad_source_name", "Local network");
    adapter.Set("adapter_class_name", "LocalAdsAdapter");
    // The cast drops any fraction of a millisecond; the built-in latency of 0.5 s gives 500.
    adapter.Set("latency_millis", static_cast<std::int64_t>(latencySeconds * 1000.0));
    adapter.Set("ad_unit_mapping", std::move(mapping));
    JsonValue extras = JsonValue::MakeObject();
    extras.Set("mediation_group_name", "local-group");
    extras.Set("mediation_ab_test_name", "none");
    extras.Set("mediation_ab_test_variant", "none");
    JsonValue info = JsonValue::MakeObject();
    info.Set("response_id", "local-response-" + std::to_string(number));
    info.Set("adapter", std::move(adapter));
    info.Set("extras", std::move(extras));
    return info;
}

bool AdsServiceKnownFormat(const std::string& format)
{
    return format == "interstitial" || format == "rewarded" || format == "banner";
}
}  // namespace

// The settings are kept by reference and must outlive the service. The same seed gives the same
// run of fill draws, as long as the loads that draw come in the same order.
AdsService::AdsService(const ServicesSettings& testSettings, LogLine logLine, std::uint64_t seed)
    : settings(testSettings), log(std::move(logLine)), draws(seed)
{
}

void AdsService::Register(ServiceRoutes& routes)
{
    // The handlers hold this, so the service must outlive the routes they are added to.
    routes.Add("GET", kStatusPath, [this](const ServiceRequest& request) { return Status(request); });
    routes.Add("POST", kLoadPath, [this](const ServiceRequest& request) { return Load(request); }, kMaxLoadBodyBytes);
}

ServiceResponse AdsService::Status(const ServiceRequest&)
{
    const JsonValue section = ReadableSection();
    double delay = 0.0;
    // The result can be ignored: ReadableSection has already checked this value, and an absent one
    // leaves the delay at 0.
    if (!section.IsNull()) AdsServiceNumber(section, "initialize_seconds", 60.0, delay);
    JsonValue adapters = JsonValue::MakeObject();
    for (const char* name : kAdsServiceAdapters) adapters.Set(name, "ready");
    JsonValue body = JsonValue::MakeObject();
    body.Set("latency_seconds", delay);
    body.Set("adapters", std::move(adapters));
    return ShapeResponse(section.IsNull() ? JsonValue() : section, "status", {.status = 200, .headers = {}, .body = body.Dump()});
}

ServiceResponse AdsService::Load(const ServiceRequest& request)
{
    const JsonParse parsed = JsonValue::Parse(request.body);
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return AdsServiceBadRequest("the body is not a JSON object");
    const JsonValue* format = parsed.value->Find("format");
    const JsonValue* adUnitId = parsed.value->Find("ad_unit_id");
    // The type is tested first, since Find gives null for a missing key and AsString is meant for
    // text.
    if (!AdsServiceIsText(format) || !AdsServiceKnownFormat(format->AsString()))
        return AdsServiceBadRequest("format is not interstitial, rewarded or banner");
    if (!AdsServiceIsText(adUnitId) || adUnitId->AsString().empty()) return AdsServiceBadRequest("ad_unit_id is missing");
    const JsonValue section = ReadableSection();
    const AdsServiceUnit unit = AdsServiceUnitOf(section, adUnitId->AsString());
    JsonValue body = JsonValue::MakeObject();
    body.Set("latency_seconds", unit.latencySeconds);
    body.Set("hang", unit.hang);
    // A scripted error comes before the fill rate and uses up no random draw. Either error still
    // goes out with status 200, since it is the ad network's answer and not a bad request.
    if (!unit.loadError.IsNull()) body.Set("error", unit.loadError);
    else if (!Fills(unit.fill)) body.Set("error", AdsServiceError(3, "No fill."));
    if (!body.Find("error")) {
        std::uint64_t number = 0;
        {
            std::lock_guard lock(mutex);
            // Only loads that yield an ad take a number, so the first ad is local-response-1 and
            // failed loads leave no gaps. The lock covers just the increment.
            number = ++responses;
        }
        body.Set("ad", AdsServiceResponseInfo(adUnitId->AsString(), format->AsString(), number, unit.latencySeconds));
        body.Set("show_error", unit.showError);
        body.Set("close_after_seconds", unit.closeAfterSeconds);
        body.Set("click_rate", unit.clickRate);
        body.Set("reward", unit.reward);
        body.Set("paid", unit.paid);
    }
    return ShapeResponse(section.IsNull() ? JsonValue() : section, "load", {.status = 200, .headers = {}, .body = body.Dump()});
}

JsonValue AdsService::ReadableSection()
{
    JsonValue section = settings.Section(kSettingsSection);
    if (section.IsNull()) return section;
    // The check works on this call's own copy of the section, so it needs no lock; the mutex is
    // taken after it for reportedFault.
    const std::string fault = AdsServiceCheck(section);
    std::lock_guard lock(mutex);
    if (fault.empty()) {
        // Forgetting the fault once the section reads again means the same fault is logged anew if
        // it comes back.
        reportedFault.clear();
        return section;
    }
    // Requests that meet the same fault again stay silent, while a different fault gets a line of
    // its own. The log function runs with the mutex held, so it must not call Status or Load.
    if (fault != reportedFault && log) log("ads settings: the section \"ads\" cannot be read (" + fault + "); serving the defaults");
    reportedFault = fault;
    return JsonValue();
}

bool AdsService::Fills(double fill)
{
    // A certain fill returns without a draw, so such units do not shift the random sequence of the
    // others.
    if (fill >= 1.0) return true;
    std::lock_guard lock(mutex);
    // The draw lies from 0 up to but not including 1, so a fill of 0 never succeeds; with 0.25 a
    // draw of 0.2 fills and one of 0.25 does not. The lock is taken here, so callers must not hold
    // it.
    return std::uniform_real_distribution<double>(0.0, 1.0)(draws) < fill;
}
