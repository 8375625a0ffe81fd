/*
 * Runs a small state machine over a queue of load requests. Enqueue starts the head when the queue
 * is idle, and from then on Tick moves it on: a load ends by its flag or by the time limit, a gap
 * follows, and the next head starts. The completion callback only sets a flag, so a load that
 * answers inside its own call cannot re-enter the queue.
 */
#include "monetization/ads/AdOrchestrator.h"

#include <algorithm>
#include <utility>

#include "frame/InternetTimeUtility.h"
#include "monetization/ads/ManagerAds.h"

std::unique_ptr<AdOrchestrator> AdOrchestrator::Create(ManagerAds& managerAds, bool connected)
{
    return std::make_unique<AdOrchestrator>(managerAds, connected);
}

AdOrchestrator::AdOrchestrator(ManagerAds& owner, bool connected) : managerAds(owner), thereIsConnection(connected)
{
    Recompute();
    managerAds.onGameStateChange.Add(EventKey::Explicit(this), [this](bool paused) { OnGameStateChange(paused); });
    InternetTimeUtility::InternetAvailable.Add(EventKey::Explicit(this),
                                               [this](bool available) { OnConnectionChange(available); });
}

AdOrchestrator::~AdOrchestrator()
{
    // Both listeners capture this object, so they must go with it; the owner must still be alive
    // here.
    managerAds.onGameStateChange.Remove(EventKey::Explicit(this));
    InternetTimeUtility::InternetAvailable.Remove(EventKey::Explicit(this));
}

void AdOrchestrator::Enqueue(AdPair request)
{
    const bool queued = std::ranges::any_of(loadQueue, [&request](const AdPair& waiting) {
        return waiting.adType == request.adType && waiting.adId == request.adId;
    });
    if (queued) return;
    loadQueue.push_back(std::move(request));
    if (phase == Phase::Idle) RunHead();
}

void AdOrchestrator::OnGameStateChange(bool isPaused)
{
    theGameIsPaused = isPaused;
    Recompute();
}

void AdOrchestrator::OnConnectionChange(bool connected)
{
    thereIsConnection = connected;
    Recompute();
}

void AdOrchestrator::Clean()
{
    loadQueue.clear();
    // Without its token, the answer of a load still in flight changes nothing. From Idle the next
    // Enqueue starts at once, without a gap.
    loadToken.reset();
    phase = Phase::Idle;
}

// The head stays in the queue while it loads, so a second request for it meanwhile is dropped.
void AdOrchestrator::RunHead()
{
    if (loadQueue.empty()) {
        phase = Phase::Idle;
        return;
    }
    if (stopped) {
        phase = Phase::Stopped;
        waitLeft = kStoppedRecheckSeconds;
        return;
    }
    AdPair& head = loadQueue.front();
    if (!head.load) {
        FinishHead();
        return;
    }
    phase = Phase::Loading;
    // Reset before the call, as the load may report its end before it returns.
    loadFinished = false;
    loadingFor = 0.0;
    loadToken = std::make_shared<char>();
    const std::weak_ptr<char> token = loadToken;
    const Load load = head.load;
    load(head.adId, [this, token] {
        if (token.lock()) loadFinished = true;
    });
}

void AdOrchestrator::FinishHead()
{
    // Without this, the answer to a load given up at 60 s could arrive during the next load and
    // end that one early.
    loadToken.reset();
    if (!loadQueue.empty()) loadQueue.pop_front();
    phase = Phase::Gap;
    waitLeft = kSecondsBetweenLoads;
}

void AdOrchestrator::Tick(float scaledDeltaSeconds, float unscaledDeltaSeconds)
{
    switch (phase) {
    case Phase::Idle:
        return;
    case Phase::Loading:
        loadingFor += unscaledDeltaSeconds;
        if (loadFinished || loadingFor >= kLoadGiveUpSeconds) FinishHead();
        return;
    case Phase::Stopped:
    case Phase::Gap:
        waitLeft -= scaledDeltaSeconds;
        if (waitLeft <= 0.0f) RunHead();
        return;
    }
}
