// The ads reporter: every ad unit's requests, loads, load and show failures, shows that found no ad, closes and
// paid-ad revenue become the ad_ events and "admob_callback". It subscribes once the ads facade has started (at
// once when it already has) and keeps its subscriptions while the facade lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "monetization/ads/AdOrchestrator.h"
#include "monetization/ads/Network_Analytic_Placement.h"
#include "monetization/ads/UIRewardButton.h"
#include "platform/ads.h"
#include "reporting/analytics/AnalyticsExtension.h"

class AdsAnalitics : public AnalyticsExtension {
public:
    enum class AdState { Loaded = 0, TryAndNotLoaded = 1, FailedToLoad = 2, FailedToShow = 3 };

    ~AdsAnalitics() override;
    void Initialize() override;
    void OnEnable() override {}
    void OnDisable() override {}

    void SetEvents();
    // The mediation adapter of the unit's last loaded ad; "ZAVRENTI_NONE" without one.
    static std::string GetAdapterName(AdOrchestrator::AdType type, int unit);
    // The network's response to the unit's last loaded ad, looked up by the unit's ad-unit id.
    static std::optional<AdResponseInfo> GetResponseInfo(AdOrchestrator::AdType type, int unit);

    void OnRewardedNotReady(UIRewardButton::CurrencyRewardPlacement placement);
    void OnTriyingShowButNotLoaded(AdOrchestrator::AdType type, Network_Analytic_Placement placement);
    void OnAdUpdate(AdOrchestrator::AdType type, std::string_view unitName, std::string_view unitId,
                    const std::string& adapterName, AdState state);
    void FireAdRequest(bool closed, AdOrchestrator::AdType type, std::string_view unitName, std::string_view unitId,
                       const std::string& adSource);
    // No event without response information or when the amount does not fit 32 bits; value may be absent.
    void FireHandleAdPaidEvent(AdOrchestrator::AdType type, const AdValue* value, std::string_view unitName,
                               const std::optional<AdResponseInfo>& responseInfo);

private:
    void SetUnitEvents(AdOrchestrator::AdType type);
    void RemoveEvents();

    bool eventsSet = false;
};

template <>
struct EnumNames<AdsAnalitics::AdState> {
    using E = AdsAnalitics::AdState;
    static constexpr std::pair<E, std::string_view> kNames[] = {
        {E::Loaded, "Loaded"}, {E::TryAndNotLoaded, "TryAndNotLoaded"}, {E::FailedToLoad, "FailedToLoad"},
        {E::FailedToShow, "FailedToShow"}};
};

template <>
struct EnumNames<AdValuePrecision> {
    using E = AdValuePrecision;
    static constexpr std::pair<E, std::string_view> kNames[] = {
        {E::Unknown, "Unknown"}, {E::Estimated, "Estimated"}, {E::PublisherProvided, "PublisherProvided"},
        {E::Precise, "Precise"}};
};
