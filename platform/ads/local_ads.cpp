#include "platform/ads.h"

#include <random>
#include <set>
#include <utility>

#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kLogTag = "Ads";

const char* FormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    return "ad";
}

// A simulated network. Delays are measured on the settings' clock: the answer re-posts itself each drain until it
// is due, so a delayed answer still arrives between frames. A guard flag drops answers once the network is gone.
class LocalAds final : public LocalAdsNetwork {
public:
    LocalAds(MainThreadQueue& queue, Logger& logger, LocalAdsSettings values)
        : mainThread(queue), log(logger), settings(std::move(values)), draws(settings.seed)
    {
    }
    ~LocalAds() override { *alive = false; }

    void Initialize(std::function<void(const AdsInitStatus&)> done) override
    {
        After(0.0, [done = std::move(done)] {
            if (done) done(AdsInitStatus{{{"LocalAdsNetwork", "Ready"}}});
        });
    }

    void Load(AdFormat format, const std::string& adUnitId, const AdRequest&,
              std::function<void(const AdError*)> done) override
    {
        const bool fills = std::uniform_real_distribution<double>(0.0, 1.0)(draws) < settings.fillRate;
        After(settings.loadLatencySeconds, [this, format, adUnitId, fills, done = std::move(done)] {
            if (!fills) {
                const AdError error{3, "No fill.", "LocalAdsNetwork"};
                log.Info(std::string("No ") + FormatName(format) + " ad for " + adUnitId, kLogTag);
                if (done) done(&error);
                return;
            }
            loaded.insert({format, adUnitId});
            if (done) done(nullptr);
        });
    }

    bool IsLoaded(AdFormat format, const std::string& adUnitId) const override
    {
        return loaded.contains({format, adUnitId});
    }

    void Show(AdFormat format, const std::string& adUnitId, AdShowCallbacks callbacks) override
    {
        if (loaded.erase({format, adUnitId}) == 0) {
            After(0.0, [callbacks = std::move(callbacks)] {
                if (callbacks.failedToShow) callbacks.failedToShow(AdError{1, "The ad is not ready.", "LocalAdsNetwork"});
            });
            return;
        }
        log.Info(std::string("Showing ") + FormatName(format) + " ad " + adUnitId, kLogTag);
        auto shared = std::make_shared<AdShowCallbacks>(std::move(callbacks));
        After(0.0, [shared] {
            if (shared->opened) shared->opened();
            if (shared->impression) shared->impression();
        });
        const bool pays = format == AdFormat::Rewarded && settings.grantsReward;
        After(settings.showSeconds, [shared, pays] {
            if (pays && shared->rewarded) shared->rewarded(AdReward{"coins", 1.0});
            if (shared->closed) shared->closed();
        });
    }

    void Destroy(AdFormat format, const std::string& adUnitId) override { loaded.erase({format, adUnitId}); }

    void Preload(AdFormat format, const std::string& adUnitId) override { loaded.insert({format, adUnitId}); }

private:
    double Now() const { return settings.realSeconds ? settings.realSeconds() : 0.0; }

    void After(double seconds, std::function<void()> work)
    {
        Schedule(Now() + seconds, std::make_shared<std::function<void()>>(std::move(work)));
    }

    void Schedule(double due, std::shared_ptr<std::function<void()>> work)
    {
        mainThread.Post([this, due, work, guard = alive] {
            if (!*guard) return;
            if (Now() < due) {
                Schedule(due, work);
                return;
            }
            (*work)();
        });
    }

    MainThreadQueue& mainThread;
    Logger& log;
    LocalAdsSettings settings;
    std::mt19937_64 draws;
    std::set<std::pair<AdFormat, std::string>> loaded;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
}  // namespace

std::unique_ptr<LocalAdsNetwork> MakeLocalAdsNetwork(MainThreadQueue& mainThread, Logger& log, LocalAdsSettings settings)
{
    return std::make_unique<LocalAds>(mainThread, log, std::move(settings));
}
