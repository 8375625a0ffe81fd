// The shared engine of the three ad controllers (banner, interstitial, rewarded video), over the format's unit
// enum (members numbered 0 … kUnits − 1). Per unit it keeps the ad-unit id the configuration gave it, whether a
// loaded ad is ready, the ad it holds (the network keys ads by ad-unit id, so the held ad is the id it was
// loaded under), the failed loads so far and the unit's own listeners. It never loads by itself: a unit that
// needs an ad goes to the load queue, which calls the format's Load in turn. A failed load queues the unit again
// after 15, 30, 60, then 120 s of game time; the count is kept for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameHost.h"
#include "monetization/ads/AdOrchestrator.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/event.h"

// "Enqueuing - <color=green>InterstitialController-Common-15</color>": a unit queued again after a failed load.
std::string AdRetryLine(std::string_view controller, std::string_view unit, float delaySeconds);

// The listener lists of one format or of one unit.
struct AdControllerEvents {
    Event<> loaded;
    Event<const AdError&> loadFailed;
    Event<const AdValue&> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> opened;
    Event<> closed;
    Event<const AdError&> fullScreenFailed;   // full-screen formats only
    Event<AdRequest&> requestConfiguration;   // the request before it is sent; listeners may add extras
    Event<> tryToShowButNotLoaded;
};

template <class T_Id, std::size_t kUnits>
class BaseAdController {
public:
    using Done = AdOrchestrator::Done;

    struct PlacementAuxStruct {
        T_Id adId{};
        std::string placementId;   // empty: the entry is skipped
        bool automatic = false;    // queued again as soon as its ad has been used
    };
    struct DelayedAd {
        T_Id adId{};
        float time = 0.0f;
        float counter = 0.0f;
        static DelayedAd Create(T_Id adId, float time) { return DelayedAd{adId, time, 0.0f}; }
    };

    static constexpr std::array<float, 4> reloadTimes{15.0f, 30.0f, 60.0f, 120.0f};

    BaseAdController(AdOrchestrator& queue, std::array<std::string_view, kUnits> unitNames)
        : adOrchestrator(queue), idStringPair(unitNames)
    {
    }
    virtual ~BaseAdController() = default;
    BaseAdController(const BaseAdController&) = delete;
    BaseAdController& operator=(const BaseAdController&) = delete;

    // The controller's own per-unit listeners come first, so they run before every caller's.
    void Initialize()
    {
        for (std::size_t u = 0; u < kUnits; ++u) {
            const T_Id unit = static_cast<T_Id>(u);
            Specific(unit).loadFailed.Add(EventKey::Explicit(this, u * 4 + 0), [this, unit](const AdError&) { OnFailLoad(unit); });
            Specific(unit).loaded.Add(EventKey::Explicit(this, u * 4 + 1), [this, unit] { OnSuccessLoad(unit); });
            Specific(unit).closed.Add(EventKey::Explicit(this, u * 4 + 2), [this, unit] { OnClose(unit); });
        }
    }

    // Runs the pending retries on game time; a retry is due once its counter is strictly past its delay.
    void Tick(float elapsedSeconds)
    {
        if (!thereAreDelayedAds) return;
        for (std::size_t i = delayedAds.size(); i-- > 0;) {
            delayedAds[i].counter += elapsedSeconds;
            if (delayedAds[i].counter <= delayedAds[i].time) continue;
            Enqueue(delayedAds[i].adId);
            delayedAds.erase(delayedAds.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (delayedAds.empty()) thereAreDelayedAds = false;
    }

    // Unless the unit holds a ready ad, hands it to the load queue. A unit without an ad-unit id stays idle
    // with a log line: the network is never asked for an empty id.
    virtual void Enqueue(T_Id unit)
    {
        if (IsAvailable(unit)) return;
        const std::string& placementId = idPlacementPair[Index(unit)];
        if (placementId.empty()) {
            Log(std::string(TypeName()) + "-" + std::string(UnitName(unit)) + " has no ad-unit id: not loaded");
            return;
        }
        adOrchestrator.Enqueue({AdType(), std::string(UnitName(unit)), placementId,
                                [this](const std::string& adId, Done done) { Load(adId, std::move(done)); }});
    }

    void EnqueueDelayed(T_Id unit, float time)
    {
        thereAreDelayedAds = true;
        for (const DelayedAd& pending : delayedAds) {
            if (pending.adId == unit) return;
        }
        delayedAds.push_back(DelayedAd::Create(unit, time));
    }

    bool IsAvailable(T_Id unit) const { return placementAvailability[Index(unit)]; }
    bool HasAd(T_Id unit) const { return idAdPair[Index(unit)].has_value(); }
    const std::string& PlacementId(T_Id unit) const { return idPlacementPair[Index(unit)]; }
    bool IsAutomatic(T_Id unit) const { return automaticAds[Index(unit)]; }
    int FailedLoads(T_Id unit) const { return idTriesPair[Index(unit)]; }
    std::size_t PendingRetries() const { return delayedAds.size(); }

    void SetPlacements(const std::vector<PlacementAuxStruct>& entries)
    {
        for (const PlacementAuxStruct& entry : entries) {
            if (entry.placementId.empty()) continue;
            idPlacementPair[Index(entry.adId)] = entry.placementId;
            if (entry.automatic) SetPlacementAsAutomatic(entry.adId);
        }
    }
    void SetTestPlacements()
    {
        std::vector<PlacementAuxStruct> entries;
        for (std::size_t u = 0; u < kUnits; ++u) entries.push_back({static_cast<T_Id>(u), GetTestId(), true});
        SetPlacements(entries);
    }
    void SetPlacementAsAutomatic(T_Id unit) { automaticAds[Index(unit)] = true; }
    void RemovePlacementFromAutomatic(T_Id unit) { automaticAds[Index(unit)] = false; }
    T_Id GetLastIdShown() const { return currentAdId; }
    // What the network told of the unit's last fill; it stays after that ad has gone, until the next fill. None
    // before any fill or when the network does not tell.
    const std::optional<AdResponseInfo>& GetResponseInfo(T_Id unit) const { return idResponseInfoPair[Index(unit)]; }

    void Deallocate(T_Id unit)
    {
        if (IsAvailable(unit)) RemoveAdWithoutCheckingAutomatic(unit);
    }
    void DeallocateAll()
    {
        for (std::size_t u = 0; u < kUnits; ++u) Deallocate(static_cast<T_Id>(u));
    }

    // The format's listeners, and one unit's (created empty on first use).
    AdControllerEvents& General() { return general; }
    AdControllerEvents& Specific(T_Id unit)
    {
        std::optional<AdControllerEvents>& entry = specific[Index(unit)];
        if (!entry) entry.emplace();
        return *entry;
    }
    // Empties the unit's lists, the controller's own listeners with them; nothing in the game calls it.
    virtual void ClearSpecificListeners(T_Id unit) { specific[Index(unit)].emplace(); }

    virtual std::string GetTestId() const = 0;
    virtual std::string_view TypeName() const = 0;
    virtual AdOrchestrator::AdType AdType() const = 0;
    std::string_view UnitName(T_Id unit) const { return idStringPair[Index(unit)]; }

protected:
    static std::size_t Index(T_Id unit) { return static_cast<std::size_t>(unit); }
    std::optional<T_Id> UnitOfName(std::string_view name) const
    {
        for (std::size_t u = 0; u < kUnits; ++u) {
            if (idStringPair[u] == name) return static_cast<T_Id>(u);
        }
        return std::nullopt;
    }
    static AdsNetwork* Network() { return GameHost::ads(); }
    static void Log(const std::string& line)
    {
        if (Engine* engine = GameHost::TryEngine()) engine->log().Info(line, "Ads");
    }
    // A fill's response, read before its loaded listeners run so that they find it.
    void SetResponseInfo(T_Id unit, AdFormat format)
    {
        const std::optional<std::string>& held = idAdPair[Index(unit)];
        AdsNetwork* network = Network();
        idResponseInfoPair[Index(unit)] = network && held ? network->ResponseInfo(format, *held) : std::nullopt;
    }
    // The loaded and load-failed listeners of one load: the format's, then the unit's.
    void RaiseLoaded(T_Id unit)
    {
        general.loaded.Raise();
        if (specific[Index(unit)]) specific[Index(unit)]->loaded.Raise();
    }
    void RaiseLoadFailed(T_Id unit, const AdError& error)
    {
        general.loadFailed.Raise(error);
        if (specific[Index(unit)]) specific[Index(unit)]->loadFailed.Raise(error);
    }
    AdRequest BuildRequest(T_Id unit)
    {
        AdRequest request;
        general.requestConfiguration.Raise(request);
        if (specific[Index(unit)]) specific[Index(unit)]->requestConfiguration.Raise(request);
        return request;
    }
    void RaiseNotLoaded(T_Id unit)
    {
        general.tryToShowButNotLoaded.Raise();
        if (specific[Index(unit)]) specific[Index(unit)]->tryToShowButNotLoaded.Raise();
    }
    // A weak handle for the network's callbacks, which may arrive after the controller has gone.
    std::weak_ptr<char> Alive() const { return alive; }

    virtual void Load(const std::string& adId, Done done) = 0;
    virtual void OnClose(T_Id) {}
    virtual void RemoveAdWithoutCheckingAutomatic(T_Id unit) = 0;
    virtual void RemoveAd(T_Id unit)
    {
        RemoveAdWithoutCheckingAutomatic(unit);
        if (IsAutomatic(unit)) Enqueue(unit);
    }

    void OnSuccessLoad(T_Id unit) { placementAvailability[Index(unit)] = true; }
    void OnFailLoad(T_Id unit)
    {
        placementAvailability[Index(unit)] = false;
        RemoveAdWithoutCheckingAutomatic(unit);
        int& tries = idTriesPair[Index(unit)];
        const float delay = reloadTimes[static_cast<std::size_t>(tries)];
        ++tries;
        Log(AdRetryLine(TypeName(), UnitName(unit), delay));
        if (tries > static_cast<int>(reloadTimes.size()) - 1) tries = static_cast<int>(reloadTimes.size()) - 1;
        EnqueueDelayed(unit, delay);
    }
    // The held ad: set when a load fills, dropped through the network when it is removed.
    void DestroyAd(T_Id unit, AdFormat format)
    {
        std::optional<std::string>& held = idAdPair[Index(unit)];
        if (held) {
            if (AdsNetwork* network = Network()) network->Destroy(format, *held);
            held.reset();
        }
        placementAvailability[Index(unit)] = false;
    }

    AdOrchestrator& adOrchestrator;
    AdControllerEvents general;
    std::array<std::optional<AdControllerEvents>, kUnits> specific{};
    std::array<bool, kUnits> placementAvailability{};
    std::array<std::string, kUnits> idPlacementPair{};
    std::array<std::optional<std::string>, kUnits> idAdPair{};
    std::array<std::optional<AdResponseInfo>, kUnits> idResponseInfoPair{};
    std::array<int, kUnits> idTriesPair{};
    std::array<bool, kUnits> automaticAds{};
    std::array<std::string_view, kUnits> idStringPair;
    std::vector<DelayedAd> delayedAds;
    bool thereAreDelayedAds = false;
    T_Id currentAdId{};

private:
    std::shared_ptr<char> alive = std::make_shared<char>();
};
