/*
 * Runs a chain of requests over the configured endpoints: Request sends one, and its reply, error
 * or time-out leads either to a country or to NextEndpoint, which moves the index and calls
 * Request again. When the index passes the last endpoint, failure is raised. The country found is
 * shared run-wide, so later requests are answered from it without the network. The request serial
 * ties each deadline to its own request.
 */
#include "frame/analytics/IPLocationUtil.h"

#include "frame/Constants.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeDataInfo.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// A code the region data can answer for: two ASCII capital letters.
bool IPLocationUtilIsRegionCode(const std::string& code)
{
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

const std::string* IPLocationUtilText(const JsonValue* value)
{
    return value && value->type() == JsonValue::Type::String ? &value->AsString() : nullptr;
}
}  // namespace

std::string IPLocationUtil::MaskKey(std::string text)
{
    const std::string& key = Constants::IpLookupApiKey();
    // An empty key would match at every position, and the loop would insert stars without end.
    if (key.empty()) return text;
    // The search goes on after the three stars just written, so a key that contains stars is not
    // matched again in its own replacement.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 3)) {
        text.replace(at, key.size(), "***");
    }
    return text;
}

std::string IPLocationUtil::RequestUrl() const
{
    const std::string& url = urls[static_cast<std::size_t>(urlIndex)];
    if (urlIndex != 0) return url;
    return url + (url.find('?') == std::string::npos ? "?key=" : "&key=") + Constants::IpLookupApiKey();
}

void IPLocationUtil::Request()
{
    const bool known = userCountry && !userCountry->empty();
    if (!known && urlIndex < static_cast<int>(urls.size()) && GameHost::http()) {
        // Lets go of the previous request before its handle is replaced below.
        checkUrlCoroutine.Release();
        HttpRequest request;
        request.url = RequestUrl();
        request.timeoutSeconds = requestTimeoutSeconds;
        request.maxBodyBytes = 64 * 1024;
        checkUrlCoroutine = GameHost::http()->Send(std::move(request),
                                                   [this](const HttpResponse& response) { OnResponse(response); });
        StartRoutine(RequestDeadline(++requestSerial));
        return;
    }
    if (known) return OnIPLocated.Raise(*userCountry);
    OnIPLocationFailed.Raise();
}

Routine IPLocationUtil::RequestDeadline(int serial)
{
    co_await WaitForSecondsRealtime{static_cast<float>(requestTimeoutSeconds)};
    // An answer or a newer request has moved the serial on. For example, deadline 1 wakes after
    // the reply made it 2 and the next request made it 3, and it must not end request 3.
    if (serial != requestSerial) co_return;
    checkUrlCoroutine.Release();
    NextEndpoint();
}

void IPLocationUtil::OnResponse(const HttpResponse& response)
{
    ++requestSerial;
    if (response.ok()) return Parse(response.body);
    if (response.error == HttpErrorKind::ProtocolError) {
        // Logged before NextEndpoint, while urlIndex still names the endpoint that failed.
        engine().log().Warning("[IP Location] - There was an error getting the data: " + MaskKey(response.errorText) +
                               " from: " + MaskKey(RequestUrl()));
    }
    NextEndpoint();
}

void IPLocationUtil::NextEndpoint()
{
    ++urlIndex;
    Request();
}

void IPLocationUtil::Parse(const std::string& body)
{
    const JsonParse parsed = JsonValue::Parse(body);
    if (!parsed.value) {
        engine().log().Error("[IP Location] - Can't deserialize the json received. Error: " + parsed.error);
        return NextEndpoint();
    }
    const JsonValue& data = *parsed.value;
    const bool usable = data.type() == JsonValue::Type::Object && (data.Find("country") || data.Find("ip"));
    if (usable) ReadCountry(data);
    else userCountry.reset();
    if (!userCountry || userCountry->empty()) return NextEndpoint();
    // Listeners hear of the country before the units are written.
    OnIPLocated.Raise(*userCountry);
    if (TimeDataInfo::firstSession) SetUnitsOnFirstRun();
}

void IPLocationUtil::ReadCountry(const JsonValue& data)
{
    const JsonValue* ip = data.Find("ip");
    const std::string* country = urlIndex == 0 ? IPLocationUtilText(data.Find("country"))
                                               : IPLocationUtilText(ip ? ip->Find("country") : nullptr);
    const std::string* code = IPLocationUtilText(data.Find(urlIndex == 0 ? "countryCode" : "country_code"));
    // Set to none when the text is missing, which makes Parse go on to the next endpoint.
    userCountry = country ? std::optional<std::string>(*country) : std::nullopt;
    countryCode = code ? *code : std::string();
}

void IPLocationUtil::SetUnitsOnFirstRun()
{
    if (countryCode.empty()) {
        engine().log().Error("The culture is the invariant culture.");
        return;
    }
    // Other codes leave the profile's units as they are.
    if (!IPLocationUtilIsRegionCode(countryCode)) return;
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (record) record->SetUnits(IsMetricRegion(countryCode) ? UnitSystem::Metric : UnitSystem::Imperial);
}

void IPLocationUtil::OnEnable()
{
    InternetTimeUtility::InternetAvailable.Remove(this, &IPLocationUtil::OnInternetAvailable);
    InternetTimeUtility::InternetAvailable.Add(this, &IPLocationUtil::OnInternetAvailable);
}

void IPLocationUtil::OnDisable() { InternetTimeUtility::InternetAvailable.Remove(this, &IPLocationUtil::OnInternetAvailable); }

void IPLocationUtil::OnInternetAvailable(bool online)
{
    const bool known = userCountry && !userCountry->empty();
    // A restart is due only after the whole list has failed; while a lookup is under way the index
    // is still below the count, so coming online does not start a second one.
    if (!online || known || urlIndex < static_cast<int>(urls.size())) return;
    urlIndex = 0;
    Request();
}
