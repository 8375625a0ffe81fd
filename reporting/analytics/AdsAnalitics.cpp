/*
 * Listens to the ad controllers and turns what happens to each ad unit into analytics events.
 * Initialize waits until the ads facade is ready, then SetEvents subscribes to every unit under a
 * key computed from type, unit and slot. RemoveEvents computes the same keys again to unsubscribe,
 * so both must agree on the slot numbers. The handlers look up the network's response for the unit
 * when they need the ad source, and end in ManagerAnalytics::FireGenericEvent.
 */
#include "reporting/analytics/AdsAnalitics.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "frame/GameHost.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/ads/ManagerAds.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/engine.h"
#include "platform/enum_names.h"

using Refactor::TorvaneAds;

namespace {
// Sent in place of an ad source, or of an empty unit id, that is not known.
constexpr const char* kAdsAnaliticsNone = "ZAVRENTI_NONE";
constexpr std::array<std::string_view, 1> kAdsAnaliticsRewardedUnits{"Common"};
// A name's position is the unit index given to Specific() and PlacementId(), so the order matters:
// "Common" is unit 1 here but unit 0 for rewarded ads and banners. The literals live as long as
// the program, which lets the listeners keep plain views of them.
constexpr std::array<std::string_view, 3> kAdsAnaliticsInterstitialUnits{"First", "Common", "Countdown"};
constexpr std::array<std::string_view, 1> kAdsAnaliticsBannerUnits{"Common"};
// SetEvents and RemoveEvents both walk this list, so a type added here is subscribed and released
// alike. It also needs a case in each of the switches below.
constexpr std::array<AdOrchestrator::AdType, 3> kAdsAnaliticsTypes{
    AdOrchestrator::AdType::rewarded, AdOrchestrator::AdType::interstitial, AdOrchestrator::AdType::banner};
// Listener keys: one block of slots per ad type and unit, one slot per facade listener.
constexpr std::uint64_t kAdsAnaliticsSlots = 8;

std::span<const std::string_view> AdsAnaliticsUnits(AdOrchestrator::AdType type)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return kAdsAnaliticsRewardedUnits;
    case AdOrchestrator::AdType::interstitial: return kAdsAnaliticsInterstitialUnits;
    case AdOrchestrator::AdType::banner: return kAdsAnaliticsBannerUnits;
    }
    // A type without units yields an empty span, and the loops over units then do nothing.
    return {};
}

std::string_view AdsAnaliticsTypeName(AdOrchestrator::AdType type)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return "rewarded";
    case AdOrchestrator::AdType::interstitial: return "interstitial";
    case AdOrchestrator::AdType::banner: return "banner";
    }
    return "";
}

AdFormat AdsAnaliticsFormat(AdOrchestrator::AdType type)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded: return AdFormat::Rewarded;
    case AdOrchestrator::AdType::interstitial: return AdFormat::Interstitial;
    case AdOrchestrator::AdType::banner: return AdFormat::Banner;
    }
    return AdFormat::Banner;
}

const std::string& AdsAnaliticsUnitId(ManagerAds& ads, AdOrchestrator::AdType type, int unit)
{
    switch (type) {
    case AdOrchestrator::AdType::rewarded:
        return ads.Rewarded().PlacementId(unit);
    case AdOrchestrator::AdType::interstitial:
        return ads.Interstitials().PlacementId(unit);
    case AdOrchestrator::AdType::banner:
        return ads.Banner().PlacementId(unit);
    }
    // The function returns a reference, so the empty result must be an object that outlives the
    // call. GetResponseInfo takes an empty id to mean that there is nothing to look up.
    static const std::string none;
    return none;
}

EventKey AdsAnaliticsKey(const AdsAnalitics* reporter, AdOrchestrator::AdType type, int unit, int slot)
{
    // A type of value 1 with unit 2 gives block 6, and slot 3 in it gives 6 * 8 + 3 = 51. Keys
    // stay distinct only while a type has at most four units and a unit at most eight slots.
    const auto block = static_cast<std::uint64_t>(type) * 4 + static_cast<std::uint64_t>(unit);
    return EventKey::Explicit(reporter, block * kAdsAnaliticsSlots + static_cast<std::uint64_t>(slot));
}

EventKey AdsAnaliticsInterstitialNotLoadedKey(const AdsAnalitics* reporter)
{
    // This is slot 0 of block 100, number 800. The unit keys would reach that block only with a
    // type value of 25 or more.
    return EventKey::Explicit(reporter, 100 * kAdsAnaliticsSlots);
}

void AdsAnaliticsError(const std::string& line)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Error(line, "Analytics");
}

std::string AdsAnaliticsPlacementName(Network_Analytic_Placement placement)
{
    return std::string(EnumName(placement).value_or(""));
}

// The 64-bit latency as a 32-bit count: saturated one below the largest value, as the services always got it.
int AdsAnaliticsLatency(std::int64_t millis)
{
    // 2147483647 itself still passes unchanged, while 2147483648 and everything above it become
    // 2147483646. Values under the smallest int become that smallest int.
    if (millis >= std::int64_t{std::numeric_limits<int>::max()} + 1) return std::numeric_limits<int>::max() - 1;
    if (millis < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(millis);
}

std::string AdsAnaliticsPaidFailure(const AdValue* value, const std::optional<AdResponseInfo>& responseInfo)
{
    // The optional is read without a test, so the caller must have made sure that it holds a
    // response.
    if (!responseInfo->loadedAdapter) return "the response names no loaded adapter";
    // This range check is what allows the amount to be cast to int later without loss. The amount
    // is in millionths, so the largest one accepted is about 2147.48 units of the currency.
    if (value && (value->valueMicros > std::numeric_limits<int>::max() || value->valueMicros < std::numeric_limits<int>::min()))
        return "the paid amount " + std::to_string(value->valueMicros) + " does not fit a 32-bit integer";
    // An empty text means that the payment can be reported.
    return {};
}

AnalyticsValue AdsAnaliticsExtra(const std::map<std::string, std::string>& extras, const char* name)
{
    const auto found = extras.find(name);
    // A missing entry gives a default-made value, so the parameter is set in either case.
    if (found == extras.end()) return {};
    return found->second;
}
}  // namespace

AdsAnalitics::~AdsAnalitics()
{
    // The listeners hold a raw `this`, so they have to be gone before the object is.
    TorvaneAds::OnInitialize.Remove(EventKey::Explicit(this));
    RemoveEvents();
}

void AdsAnalitics::Initialize()
{
    TorvaneAds* ads = TorvaneAds::instance();
    // If the facade is already up there is no need to wait for its event, and the units can be
    // subscribed right away.
    if (ads && ads->initialized()) return SetEvents();
    TorvaneAds::OnInitialize.Remove(EventKey::Explicit(this));
    // This subscription stays after it has fired. Should the event come again, SetEvents starts by
    // dropping the old listeners, so none is doubled.
    TorvaneAds::OnInitialize.Add(EventKey::Explicit(this), [this] { SetEvents(); });
}

void AdsAnalitics::SetEvents()
{
    TorvaneAds* ads = TorvaneAds::instance();
    // Returning here leaves eventsSet false, so a later RemoveEvents has nothing to undo.
    if (!ads) return;
    RemoveEvents();
    for (AdOrchestrator::AdType type : kAdsAnaliticsTypes) SetUnitEvents(type);
    TorvaneAds::onInterstitialShow_NotLoaded.Add(AdsAnaliticsInterstitialNotLoadedKey(this), [this](Network_Analytic_Placement placement) {
        OnTriyingShowButNotLoaded(AdOrchestrator::AdType::interstitial, placement);
    });
    UIRewardButton::RewardedNotReady.Add(this, &AdsAnalitics::OnRewardedNotReady);
    eventsSet = true;
}

void AdsAnalitics::SetUnitEvents(AdOrchestrator::AdType type)
{
    // The facade is used without a null check; SetEvents, which calls this, has already made one.
    ManagerAds& manager = TorvaneAds::instance()->Manager();
    const std::span<const std::string_view> units = AdsAnaliticsUnits(type);
    for (int unit = 0; unit < static_cast<int>(units.size()); ++unit) {
        AdControllerEvents* events = manager.Specific(type, unit);
        // A unit that has no controller is passed over, and RemoveEvents passes over it in the
        // same way.
        if (!events) continue;
        const std::string_view name = units[static_cast<std::size_t>(unit)];
        // No network has answered yet when a request is being set up, so the source is the
        // placeholder. The table name is passed as both unit name and unit id, so "ad_unit_id"
        // carries for example "Common" and not the placement id.
        events->requestConfiguration.Add(AdsAnaliticsKey(this, type, unit, 0), [this, type, name](AdRequest&) {
            FireAdRequest(false, type, name, name, kAdsAnaliticsNone);
        });
        // The adapter name is looked up when the ad closes, not when the listener is added, so it
        // belongs to the response the network holds at that moment.
        events->closed.Add(AdsAnaliticsKey(this, type, unit, 1), [this, type, unit, name] {
            FireAdRequest(true, type, name, name, GetAdapterName(type, unit));
        });
        events->loaded.Add(AdsAnaliticsKey(this, type, unit, 2), [this, type, unit, name] {
            OnAdUpdate(type, name, name, GetAdapterName(type, unit), AdState::Loaded);
        });
        // No ad is there to name a source; the empty adapter name becomes the placeholder in
        // OnAdUpdate.
        events->tryToShowButNotLoaded.Add(AdsAnaliticsKey(this, type, unit, 3), [this, type, name] {
            OnAdUpdate(type, name, name, {}, AdState::TryAndNotLoaded);
        });
        events->loadFailed.Add(AdsAnaliticsKey(this, type, unit, 4), [this, type, name](const AdError&) {
            OnAdUpdate(type, name, name, {}, AdState::FailedToLoad);
        });
        // Slot 5 is used only by the full-screen types, and it stays empty for banners so that the
        // slot numbers are the same for all types.
        if (type != AdOrchestrator::AdType::banner) {
            events->fullScreenFailed.Add(AdsAnaliticsKey(this, type, unit, 5), [this, type, name](const AdError&) {
                OnAdUpdate(type, name, name, {}, AdState::FailedToShow);
            });
        }
        // The address of `value` is valid only during this call, which is enough because the
        // event's parameters are filled in before it returns.
        events->paid.Add(AdsAnaliticsKey(this, type, unit, 6), [this, type, unit, name](const AdValue& value) {
            FireHandleAdPaidEvent(type, &value, name, GetResponseInfo(type, unit));
        });
    }
}

void AdsAnalitics::RemoveEvents()
{
    // The flag makes repeated calls harmless, such as the one from the destructor after the
    // listeners have already been removed.
    if (!eventsSet) return;
    eventsSet = false;
    TorvaneAds::onInterstitialShow_NotLoaded.Remove(AdsAnaliticsInterstitialNotLoadedKey(this));
    UIRewardButton::RewardedNotReady.Remove(this, &AdsAnalitics::OnRewardedNotReady);
    TorvaneAds* ads = TorvaneAds::instance();
    // The unit controllers are reached through the facade, so without it only the two static
    // events above can be released.
    if (!ads) return;
    for (AdOrchestrator::AdType type : kAdsAnaliticsTypes) {
        for (int unit = 0; unit < static_cast<int>(AdsAnaliticsUnits(type).size()); ++unit) {
            AdControllerEvents* events = ads->Manager().Specific(type, unit);
            if (!events) continue;
            events->requestConfiguration.Remove(AdsAnaliticsKey(this, type, unit, 0));
            events->closed.Remove(AdsAnaliticsKey(this, type, unit, 1));
            events->loaded.Remove(AdsAnaliticsKey(this, type, unit, 2));
            events->tryToShowButNotLoaded.Remove(AdsAnaliticsKey(this, type, unit, 3));
            events->loadFailed.Remove(AdsAnaliticsKey(this, type, unit, 4));
            events->fullScreenFailed.Remove(AdsAnaliticsKey(this, type, unit, 5));
            events->paid.Remove(AdsAnaliticsKey(this, type, unit, 6));
        }
    }
}

std::optional<AdResponseInfo> AdsAnalitics::GetResponseInfo(AdOrchestrator::AdType type, int unit)
{
    TorvaneAds* ads = TorvaneAds::instance();
    AdsNetwork* network = GameHost::ads();
    if (!ads || !network) return std::nullopt;
    const std::string& unitId = AdsAnaliticsUnitId(ads->Manager(), type, unit);
    // An empty id means the unit has no placement to ask the network about.
    if (unitId.empty()) return std::nullopt;
    // The network is asked by format and id together, so the format has to match the type the id
    // was taken from.
    return network->ResponseInfo(AdsAnaliticsFormat(type), unitId);
}

std::string AdsAnalitics::GetAdapterName(AdOrchestrator::AdType type, int unit)
{
    const std::optional<AdResponseInfo> info = GetResponseInfo(type, unit);
    // Callers get the placeholder and not an empty text, because FireAdRequest sends the source
    // exactly as it receives it.
    if (!info || !info->loadedAdapter) return kAdsAnaliticsNone;
    return info->loadedAdapter->adapterClassName;
}

void AdsAnalitics::OnRewardedNotReady(UIRewardButton::CurrencyRewardPlacement placement)
{
    // The button's placement is translated into the network's own enum, so rewarded ads and
    // interstitials share one report.
    OnTriyingShowButNotLoaded(AdOrchestrator::AdType::rewarded, UIRewardButton::GetNetWorkPlacement(placement));
}

void AdsAnalitics::OnTriyingShowButNotLoaded(AdOrchestrator::AdType type, Network_Analytic_Placement placement)
{
    // This event names the placement where the player wanted an ad, not the unit, unlike the
    // "ad_update" report for the same kind of miss.
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::ad_notyet_loaded,
                                       {{kAppAnalyticsParameterAdFormat, AnalyticsValue::EnumMember(AdsAnaliticsTypeName(type))},
                                        {"adplacement", AnalyticsValue::EnumMember(AdsAnaliticsPlacementName(placement))},
                                        {"code", "not_loaded"}});
}

void AdsAnalitics::OnAdUpdate(AdOrchestrator::AdType type, std::string_view unitName, std::string_view unitId,
                              const std::string& adapterName, AdState state)
{
    // One event type covers every change, and "state" tells them apart. A "Common" interstitial
    // that fails to load goes out with that unit name, the placeholder as source and the name of
    // AdState::FailedToLoad.
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::ad_update,
                                       {{kAppAnalyticsParameterAdFormat, AdsAnaliticsTypeName(type)},
                                        {"ad_unit_id", unitId},
                                        {"adUnitName", unitName},
                                        {kAppAnalyticsParameterAdSource, adapterName.empty() ? kAdsAnaliticsNone : adapterName},
                                        {"state", std::string(EnumName(state).value_or(""))}});
}

void AdsAnalitics::FireAdRequest(bool closed, AdOrchestrator::AdType type, std::string_view unitName,
                                 std::string_view unitId, const std::string& adSource)
{
    // A request and a close carry the same parameters and differ only in the event type, so the
    // two can be compared field by field.
    ManagerAnalytics::FireGenericEvent(closed ? ManagerAnalytics::EventType::ad_closed : ManagerAnalytics::EventType::ad_request,
                                       {{kAppAnalyticsParameterAdFormat, AdsAnaliticsTypeName(type)},
                                        {"ad_unit_id", unitId.empty() ? std::string_view(kAdsAnaliticsNone) : unitId},
                                        {"adUnitName", unitName},
                                        {kAppAnalyticsParameterAdSource, adSource}});
}

void AdsAnalitics::FireHandleAdPaidEvent(AdOrchestrator::AdType type, const AdValue* value, std::string_view unitName,
                                         const std::optional<AdResponseInfo>& responseInfo)
{
    if (!responseInfo) return AdsAnaliticsError("FireHandleAdPaidEvent: ResponseInfo Null");
    // This test must stay ahead of the lines below: it proves that loadedAdapter is there to be
    // dereferenced and that the amount fits an int. A payment that fails it is logged and no event
    // is sent.
    if (const std::string failure = AdsAnaliticsPaidFailure(value, responseInfo); !failure.empty())
        return AdsAnaliticsError("FireHandleAdPaidEvent: Error HandleAdPaidEvent " + failure);
    const AdAdapterResponseInfo& adapter = *responseInfo->loadedAdapter;
    AnalyticsProperties parameters;
    parameters.Set("adType", AdsAnaliticsTypeName(type));
    parameters.Set("adUnitName", unitName);
    TorvaneAds* ads = TorvaneAds::instance();
    // The placement is the last one the facade recorded for this ad type, or NONE without a
    // facade. Banners get no "adplacement" at all.
    if (type == AdOrchestrator::AdType::interstitial)
        parameters.Set("adplacement", AdsAnaliticsPlacementName(ads ? ads->lastInterstitialPlacement : Network_Analytic_Placement::NONE));
    if (type == AdOrchestrator::AdType::rewarded)
        parameters.Set("adplacement", AdsAnaliticsPlacementName(ads ? ads->lastVRPlacement : Network_Analytic_Placement::NONE));
    // A null value is allowed and goes out as amount 0, currency "$" and precision number 0. A
    // number that matches no enum name is sent as "Unknown".
    const auto precision = static_cast<AdValuePrecision>(value ? value->precision : 0);
    parameters.Set("valueMicros", value ? static_cast<int>(value->valueMicros) : 0);
    parameters.Set("currencyCode", value ? value->currencyCode : std::string("$"));
    parameters.Set("precision", AnalyticsValue::EnumMember(EnumName(precision).value_or("Unknown")));
    parameters.Set("responseId", responseInfo->responseId);
    parameters.Set("adSourceId", adapter.adSourceId);
    parameters.Set("adSourceInstanceId", adapter.adSourceInstanceId);
    parameters.Set("adSourceInstanceName", adapter.adSourceInstanceName);
    parameters.Set("adSourceName", adapter.adSourceName);
    parameters.Set("adapterClassName", adapter.adapterClassName);
    parameters.Set("latencyMillis", AdsAnaliticsLatency(adapter.latencyMillis));
    // The mapping's entries go in under the network's own key names, so they share one set of
    // names with the fixed parameters around them.
    for (const auto& [key, text] : adapter.adUnitMapping) parameters.Set(key, text);
    parameters.Set("mediationGroupName", AdsAnaliticsExtra(responseInfo->responseExtras, "mediation_group_name"));
    parameters.Set("mediationABTestName", AdsAnaliticsExtra(responseInfo->responseExtras, "mediation_ab_test_name"));
    parameters.Set("mediationABTestVariant", AdsAnaliticsExtra(responseInfo->responseExtras, "mediation_ab_test_variant"));
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::admob_callback, std::move(parameters));
}
