// The ads facade as a test meets it in the game: a remote configuration that names each ad unit after its
// member ("First", "Common", "Countdown"), delivers every placement and keeps no time between interstitials,
// and a started facade whose First-unit rule is over (a request for Common is served by Common), unless the
// test keeps it. Fill() gives a unit a loaded ad through the load queue, as the game gets one.
#pragma once

#include <memory>
#include <string>

#include "GameHarness.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/ads.h"

struct AdsRigOptions {
    bool keepFirstUnitRule = false;
    int secondsBetweenInterstitials = 0;
    int secondsBetweenCountdownInterstitials = 0;
    int pauseTimes = 1;
};

struct AdsRig {
    using Options = AdsRigOptions;

    static std::shared_ptr<RemoteData> Configuration(const Options& options)
    {
        auto data = std::make_shared<RemoteData>();
        Ads_control& control = data->abtest_ads_control.ads_control;
        control.ad_unit_id = {"Common", "Common", "First", "Countdown", "Common"};
        control.ad_frequency_control.i_minimum_elapsed_time_between_interstitial = options.secondsBetweenInterstitials;
        control.ad_frequency_control.i_minimum_elapsed_time_between_countdown_interstitials =
            options.secondsBetweenCountdownInterstitials;
        control.ad_frequency_control.i_pause_times = options.pauseTimes;
        control.ad_frequency_control.i_challenge_fail_number = 1;
        for (int value = 0; value <= static_cast<int>(Network_Analytic_Placement::debug_countdown); ++value) {
            const auto placement = static_cast<Network_Analytic_Placement>(value);
            control.ad_placement_delivered.push_back({std::string(EnumName(placement).value_or("")), placement, true});
        }
        return data;
    }

    // Uses the remote configuration in place when there is one (its ad settings replaced), else adds one.
    static Refactor::TorvaneAds& Start(Engine& engine, Options options = Options())
    {
        RemoteConfig* config = RemoteConfig::instance();
        if (!config) {
            config = &engine.CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
            config->isRemoteConfigReaded = true;
            config->SetInitialized(true);
        }
        const std::shared_ptr<RemoteData> ads = Configuration(options);
        if (!config->inGameData) config->inGameData = std::make_shared<RemoteData>();
        if (!config->localData) config->localData = config->inGameData;
        config->inGameData->abtest_ads_control = ads->abtest_ads_control;
        config->localData->abtest_ads_control = ads->abtest_ads_control;
        Refactor::TorvaneAds& facade = engine.CreateGameObject("TorvaneAds").AddComponent<Refactor::TorvaneAds>();
        facade.Initialize(nullptr);
        facade.Manager().GetAdOrchestrator().OnConnectionChange(true);   // a test has no device to report the network
        if (!options.keepFirstUnitRule) facade.Rules()->RemoveAdUnitRule(Refactor::AdUnitRule::AdUnitRuleId::First);
        return facade;
    }
    static Refactor::TorvaneAds& Start(EngineHarness& harness, Options options = Options())
    {
        return Start(harness.engine(), options);
    }

    // The network holds an ad of the unit; the facade loads it through its queue (at most 1 s of game time).
    static void Fill(EngineHarness& harness, LocalAdsNetwork& network, Refactor::TorvaneAds& ads,
                     AdOrchestrator::AdType type, int unit)
    {
        const AdFormat format = type == AdOrchestrator::AdType::banner         ? AdFormat::Banner
                                : type == AdOrchestrator::AdType::interstitial ? AdFormat::Interstitial
                                                                               : AdFormat::Rewarded;
        const char* names[] = {"First", "Common", "Countdown"};
        const std::string id = type == AdOrchestrator::AdType::interstitial ? names[unit] : "Common";
        Name(ads, type, unit, id);
        ads.Manager().GetAdOrchestrator().OnConnectionChange(true);
        network.Preload(format, id);
        ads.LoadAd(type, unit);
        for (int frame = 0; frame < 200 && !Loaded(ads, type, unit); ++frame) harness.frames(1);
    }

    // Gives the unit its ad-unit id, as the configuration does at start-up.
    static void Name(Refactor::TorvaneAds& ads, AdOrchestrator::AdType type, int unit, const std::string& id)
    {
        switch (type) {
        case AdOrchestrator::AdType::rewarded: return ads.Manager().Rewarded().SetPlacements({{unit, id, true}});
        case AdOrchestrator::AdType::interstitial:
            return ads.Manager().Interstitials().SetPlacements({{unit, id, unit != 0}});
        case AdOrchestrator::AdType::banner: return ads.Manager().Banner().SetPlacements({{unit, id, true}});
        }
    }

    static bool Loaded(Refactor::TorvaneAds& ads, AdOrchestrator::AdType type, int unit)
    {
        switch (type) {
        case AdOrchestrator::AdType::rewarded: return ads.IsLoaded(static_cast<VRController::RewardedAdUnit>(unit));
        case AdOrchestrator::AdType::interstitial:
            return ads.IsLoaded(static_cast<InterstitialController::InterstitialAdUnit>(unit));
        case AdOrchestrator::AdType::banner: return ads.IsLoaded(static_cast<BannerController::BannerAdUnit>(unit));
        }
        return false;
    }
};
