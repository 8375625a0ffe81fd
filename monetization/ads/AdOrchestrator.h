// The serial ad load queue: every ad load of the game, of every format, runs through it one at a time. A request
// waits at the head until its controller reports the load finished (filled or failed), the next one starts 1 s
// of game time later, a request for a unit already queued is dropped, and nothing starts while the device is
// offline or the application is in the background. The queue never retries: the controllers do. A load whose
// answer never comes is given up after 60 s of real time, so one silent load cannot hold every later one; its
// late answer moves nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class ManagerAds;

class AdOrchestrator {
public:
    enum class AdType { rewarded = 0, interstitial = 1, banner = 2 };
    using Done = std::function<void()>;
    // The controller's load: the unit's member name and the callback it calls once when the load has ended.
    using Load = std::function<void(const std::string& adId, Done done)>;

    struct AdPair {
        AdType adType = AdType::rewarded;
        std::string adId;          // the unit's member name ("Common", "First")
        std::string placementId;   // the unit's ad-unit id, carried along
        Load load;
    };

    static constexpr float kSecondsBetweenLoads = 1.0f;
    static constexpr float kStoppedRecheckSeconds = 1.0f;
    static constexpr double kLoadGiveUpSeconds = 60.0;

    // Subscribes to the owner's game-state change and to the device's reachability changes.
    static std::unique_ptr<AdOrchestrator> Create(ManagerAds& managerAds, bool connected);
    AdOrchestrator(ManagerAds& managerAds, bool connected);
    ~AdOrchestrator();
    AdOrchestrator(const AdOrchestrator&) = delete;
    AdOrchestrator& operator=(const AdOrchestrator&) = delete;

    void Enqueue(AdPair request);
    void OnGameStateChange(bool isPaused);
    void OnConnectionChange(bool connected);
    void Clean();
    // One frame of the queue's routine: the gaps run on game time, the give-up guard on real time.
    void Tick(float scaledDeltaSeconds, float unscaledDeltaSeconds);

    bool isStopped() const { return stopped; }
    bool IsRunning() const { return phase != Phase::Idle; }
    bool IsLoading() const { return phase == Phase::Loading; }
    std::size_t Count() const { return loadQueue.size(); }

private:
    enum class Phase { Idle, Stopped, Loading, Gap };

    void RunHead();
    void FinishHead();
    void Recompute() { stopped = !thereIsConnection || theGameIsPaused; }

    ManagerAds& managerAds;
    std::deque<AdPair> loadQueue;
    bool thereIsConnection = false;
    bool theGameIsPaused = false;
    bool stopped = true;
    Phase phase = Phase::Idle;
    float waitLeft = 0.0f;
    double loadingFor = 0.0;
    bool loadFinished = false;
    // One token per load in flight: a completion whose token has gone (given up, cleaned, queue gone) is ignored.
    std::shared_ptr<char> loadToken;
};
