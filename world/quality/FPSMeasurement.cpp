/*
 * Samples the unscaled frame time twice per frame. Update fills two rings, raises their means and
 * feeds the manual window; LateUpdate feeds the history and the open queries. Queries and
 * look-backs over the history share the same accumulator, which StatsOf turns into results. Awake
 * settles which instance is current and seeds the rings, and a routine begun in Start attaches the
 * ad listeners that toggle skipAdFrames.
 */
#include "world/quality/FPSMeasurement.h"

#include <algorithm>
#include <cmath>

#include "frame/TimeManager.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/hash.h"

namespace {
// About 36 frames per second. Seeding the rings with it keeps the first means from being dragged
// towards zero by empty cells.
constexpr float kSeedFrameSeconds = 0.028f;
}

void FPSMeasurement::FpsSampleQuery::Add(float frameSeconds)
{
    // Running mean and squared deviations without storing samples. The old mean is needed after
    // the new one is set, since the second sum multiplies the distances to both. Samples 0.02 and
    // 0.04 give mean 0.03 and sqrMean 0.02 * 0.01 = 0.0002.
    const float previousMean = mean;
    mean = previousMean + (frameSeconds - previousMean) / static_cast<float>(sampleCount + 1);
    sqrMean += (frameSeconds - previousMean) * (frameSeconds - mean);
    sum += frameSeconds;
    if (frameSeconds > max) max = frameSeconds;
    ++sampleCount;
}

float FPSMeasurement::Variance(float squaredDeviations, std::uint32_t sampleCount)
{
    if (sampleCount == 0) return 0.0f;
    if (sampleCount == 1) return std::numeric_limits<float>::quiet_NaN();
    return squaredDeviations / static_cast<float>(sampleCount - 1);
}

FPSMeasurement::FpsStats FPSMeasurement::StatsOf(const FpsSampleQuery& query)
{
    const float variance = Variance(query.sqrMean, query.sampleCount);
    // With one sample the deviation is not a number either, and with none max is still the lowest
    // float it started from.
    return {query.sampleCount, query.sum, query.mean, variance, std::sqrt(variance), query.max};
}

void FPSMeasurement::Awake()
{
    if (current && current.get() != this) {
        // A second sampler leaves before it touches the shared pointer, so the first one stays
        // current.
        engine().Destroy(*this);
        return;
    }
    current = this;
    // Only a root object can be kept across scene loads; a child shares its parent's fate.
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
    fpsSUM = 0.0f;
    fpsCount = 0.0f;
    frameBuffer.fill(kSeedFrameSeconds);
    frameBuffer_fast.fill(kSeedFrameSeconds);
}

void FPSMeasurement::Start()
{
    StartRoutine(ListenToAds());
}

Routine FPSMeasurement::ListenToAds()
{
    co_await WaitUntil{[] { return Refactor::TorvaneAds::instance() != nullptr; }};
    SetAdListeners(true);
}

void FPSMeasurement::OnDisable()
{
    if (listeningToAds) SetAdListeners(false);
}

// The closed events come per ad unit: every unit of both full-screen types.
void FPSMeasurement::SetAdListeners(bool listen)
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    // Set only once the facade is known to exist, so OnDisable does not try to remove listeners
    // that were never added.
    listeningToAds = listen;
    if (listen) {
        AddAdListeners(*ads);
        return;
    }
    RemoveAdListeners(*ads);
}

void FPSMeasurement::AddAdListeners(Refactor::TorvaneAds& ads)
{
    using Type = AdOrchestrator::AdType;
    using Interstitial = InterstitialController::InterstitialAdUnit;
    for (const Type type : {Type::interstitial, Type::rewarded}) {
        ads.SetListener_OnAdOpened(type, this, &FPSMeasurement::SetSkipAdFrames);
    }
    for (const Interstitial unit : {Interstitial::Common, Interstitial::Countdown}) {
        ads.SetSpecificListener_OnAdClosed(Type::interstitial, unit, this, &FPSMeasurement::UnsetSkipAdFrames, true);
    }
    ads.SetSpecificListener_OnAdClosed(Type::rewarded, VRController::RewardedAdUnit::Common, this,
                                       &FPSMeasurement::UnsetSkipAdFrames, true);
}

// Mirrors AddAdListeners type by type and unit by unit; a listener added there needs its
// counterpart here.
void FPSMeasurement::RemoveAdListeners(Refactor::TorvaneAds& ads)
{
    using Type = AdOrchestrator::AdType;
    using Interstitial = InterstitialController::InterstitialAdUnit;
    for (const Type type : {Type::interstitial, Type::rewarded}) {
        ads.RemoveListener_OnAdOpened(type, this, &FPSMeasurement::SetSkipAdFrames);
    }
    for (const Interstitial unit : {Interstitial::Common, Interstitial::Countdown}) {
        ads.RemoveSpecificListener_OnAdClosed(Type::interstitial, unit, this, &FPSMeasurement::UnsetSkipAdFrames, true);
    }
    ads.RemoveSpecificListener_OnAdClosed(Type::rewarded, VRController::RewardedAdUnit::Common, this,
                                          &FPSMeasurement::UnsetSkipAdFrames, true);
}

void FPSMeasurement::OnDestroy()
{
    // A duplicate being destroyed must not clear the pointer to the current sampler.
    if (current.get() == this) current = nullptr;
}

float FPSMeasurement::Mean(const float* cells, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) sum += cells[i];
    return sum / static_cast<float>(count);
}

bool FPSMeasurement::GamePaused() const
{
    const TimeManager* clock = TimeManager::instance();
    return clock && clock->IsPaused();
}

void FPSMeasurement::Update()
{
    const float dt = engine().time().unscaledDeltaTime();
    // A hitch skips the events as well, so no mean is published on that frame. Exactly 0.2 s still
    // counts.
    if (dt > kIgnoredFrameSeconds) return;
    frameBuffer[frameCount] = dt;
    frameBuffer_fast[frameCount_fast] = dt;
    if (++frameCount >= bufferSize) frameCount = 0;
    if (++frameCount_fast > bufferSize_fast - 1) frameCount_fast = 0;
    OnFPSSample.Raise(Mean(frameBuffer.data(), bufferSize));
    OnFPSSample_fast.Raise(Mean(frameBuffer_fast.data(), bufferSize_fast));
    if (!measuringFPS || GamePaused()) return;
    fpsSUM += dt;
    fpsCount += 1.0f;
}

void FPSMeasurement::LateUpdate()
{
    if (skipAdFrames) return;
    const float dt = engine().time().unscaledDeltaTime();
    // The index keeps counting and the remainder picks the cell: sample 3600 overwrites cell 0.
    fpsSampleList[fpsSampleListIndex % MAX_FPS_SAMPLE_COUNT] = dt;
    ++fpsSampleListIndex;
    for (auto& [key, query] : fpsSampleQueries) query.Add(dt);
}

void FPSMeasurement::AverageClick()
{
    if (!measuringFPS) {
        measuringFPS = true;
        return;
    }
    const float mean = fpsSUM / fpsCount;
    // The window is closed and cleared before the event, so a listener may open the next one from
    // its handler and start at zero.
    fpsSUM = 0.0f;
    fpsCount = 0.0f;
    measuringFPS = false;
    OnFPSMeasuredSample.Raise(mean);
}

// Drops what was summed but leaves measuringFPS alone: an open window goes on and its mean covers
// only later frames.
void FPSMeasurement::StopAverague()
{
    fpsSUM = 0.0f;
    fpsCount = 0.0f;
}

// Only the 100-frame ring is reseeded: the profile switching reads it, the fast ring only feeds overlays.
void FPSMeasurement::FillBuffer(float frameSeconds)
{
    // A full refill makes the mean equal this value at once; each real frame then replaces one
    // hundredth of it.
    frameBuffer.fill(frameSeconds);
    frameCount = 0;
}

int FPSMeasurement::QueryKey(std::string_view name)
{
    return static_cast<int>(StableHash32(name));
}

void FPSMeasurement::StartSampling(std::string_view name)
{
    const int key = QueryKey(name);
    if (fpsSampleQueries.contains(key)) return;
    FpsSampleQuery query;
    query.id = key;
    fpsSampleQueries.emplace(key, query);
}

bool FPSMeasurement::StopSampling(std::string_view name, FpsStats& stats)
{
    const auto found = fpsSampleQueries.find(QueryKey(name));
    if (found == fpsSampleQueries.end()) {
        stats = {};
        return false;
    }
    stats = StatsOf(found->second);
    fpsSampleQueries.erase(found);
    return true;
}

FPSMeasurement::FpsSampleQuery FPSMeasurement::WalkLastSeconds(float seconds) const
{
    FpsSampleQuery walk;
    // Written as a negation so that a not-a-number argument also yields an empty walk.
    if (!(seconds > 0.0f)) return walk;
    // Capped at what has been written, so unfilled cells are not read and index minus back cannot
    // go below zero.
    const std::uint32_t available = std::min<std::uint32_t>(fpsSampleListIndex, MAX_FPS_SAMPLE_COUNT);
    for (std::uint32_t back = 1; back <= available; ++back) {
        // Walks from newest to oldest. With the index at 3602 it reads cells 1, 0, 3599 and so on.
        walk.Add(fpsSampleList[(fpsSampleListIndex - back) % MAX_FPS_SAMPLE_COUNT]);
        // Tested after adding, so the sum may exceed the requested seconds by part of one frame.
        if (walk.sum >= seconds) break;
    }
    return walk;
}

FPSMeasurement::FpsStats FPSMeasurement::GetLastSecondsFpsStats(float seconds) const
{
    return StatsOf(WalkLastSeconds(seconds));
}

float FPSMeasurement::GetLastSecondsFpsMean(float seconds) const
{
    const FpsSampleQuery walk = WalkLastSeconds(seconds);
    return walk.sampleCount == 0 ? 0.0f : walk.sum / static_cast<float>(walk.sampleCount);
}
