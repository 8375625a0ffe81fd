// The game's one frame-time sampler: a running 100-frame and 15-frame mean of the unscaled frame time, published
// every frame; a manually opened averaging window whose mean is published once when it closes (the silent
// benchmark measures its passes with it); a history of the last 3600 frame times with statistics over the last
// N seconds; and named sampling queries with running statistics. All values are seconds per frame; callers
// take 1 / value for frames per second.
//
// Frames longer than 0.2 s are hitches: they reach neither the rings nor the window, but they do enter the
// history and the queries. While an ad is on screen (SetSkipAdFrames) the history and the queries pause; the
// rings keep feeding the profile switching. Nothing here allocates per frame.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>

#include "platform/engine.h"

namespace Refactor {
class TorvaneAds;
}

class FPSMeasurement : public Component {
public:
    static constexpr int bufferSize = 100;
    static constexpr int bufferSize_fast = 15;
    static constexpr int MAX_FPS_SAMPLE_COUNT = 3600;
    static constexpr float kIgnoredFrameSeconds = 0.2f;   // longer frames are hitches, not the device's pace

    struct FpsSampleQuery {
        int id = 0;
        float sum = 0.0f;
        float mean = 0.0f;
        float sqrMean = 0.0f;   // running sum of squared deviations
        float max = std::numeric_limits<float>::lowest();
        std::uint32_t sampleCount = 0;

        void Add(float frameSeconds);
    };

    struct FpsStats {
        std::uint32_t sampleCount = 0;
        float sum = 0.0f;
        float mean = 0.0f;
        float variance = 0.0f;
        float stdDeviation = 0.0f;
        float max = 0.0f;
    };

    static FPSMeasurement* instance() { return current.get(); }
    // The sample variance of a running statistic: 0 over no sample, not a number over one (a single sample has
    // no spread to estimate), else the squared deviations over count - 1.
    static float Variance(float squaredDeviations, std::uint32_t sampleCount);
    static FpsStats StatsOf(const FpsSampleQuery& query);

    static inline Event<float> OnFPSSample;
    static inline Event<float> OnFPSSample_fast;
    static inline Event<float> OnFPSMeasuredSample;

    // Opens the manual window, or closes it and publishes its mean. Opening does not clear the sums.
    void AverageClick();
    void StopAverague();
    void ResetStats() { FillBuffer(0.033f); }
    void ResetStats(float fps) { FillBuffer(1.0f / fps); }

    // A name whose hash is already open continues the running query.
    void StartSampling(std::string_view name);
    // False with an all-zero statistic when no query of that name's hash is open.
    bool StopSampling(std::string_view name, FpsStats& stats);
    // The newest history samples until their sum reaches seconds (never more than the history holds).
    FpsStats GetLastSecondsFpsStats(float seconds) const;
    float GetLastSecondsFpsMean(float seconds) const;

    void SetSkipAdFrames() { skipAdFrames = true; }
    void UnsetSkipAdFrames() { skipAdFrames = false; }

    bool measuringFPS = false;
    float fpsSUM = 0.0f;
    float fpsCount = 0.0f;
    bool skipAdFrames = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Once the ads facade exists: its interstitials and rewarded videos pause the history while they show.
    Routine ListenToAds();
    void SetAdListeners(bool listen);
    void AddAdListeners(Refactor::TorvaneAds& ads);
    void RemoveAdListeners(Refactor::TorvaneAds& ads);

    static float Mean(const float* cells, int count);
    static int QueryKey(std::string_view name);
    void FillBuffer(float frameSeconds);
    bool GamePaused() const;
    FpsSampleQuery WalkLastSeconds(float seconds) const;

    std::array<float, bufferSize> frameBuffer{};
    int frameCount = 0;
    std::array<float, bufferSize_fast> frameBuffer_fast{};
    int frameCount_fast = 0;
    std::array<float, MAX_FPS_SAMPLE_COUNT> fpsSampleList{};
    std::uint32_t fpsSampleListIndex = 0;
    std::map<int, FpsSampleQuery> fpsSampleQueries;
    bool listeningToAds = false;
    static inline Ref<FPSMeasurement> current;
};
