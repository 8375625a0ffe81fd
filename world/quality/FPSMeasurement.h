// The game's one frame-time sampler: a running 100-frame and 15-frame mean of the unscaled frame time, published
// every frame, and a manually opened averaging window whose mean is published once when it closes (the silent
// benchmark measures its passes with it). All values are seconds per frame; callers take 1 / value for frames
// per second. The frame-time history and the named sampling queries come with the frame-rate reporting work.
#pragma once

#include <array>

#include "platform/engine.h"

class FPSMeasurement : public Component {
public:
    static constexpr int bufferSize = 100;
    static constexpr int bufferSize_fast = 15;
    static constexpr float kIgnoredFrameSeconds = 0.2f;   // longer frames are hitches, not the device's pace

    static FPSMeasurement* instance() { return current.get(); }

    static inline Event<float> OnFPSSample;
    static inline Event<float> OnFPSSample_fast;
    static inline Event<float> OnFPSMeasuredSample;

    // Opens the manual window, or closes it and publishes its mean. Opening does not clear the sums.
    void AverageClick();
    void StopAverague();
    void ResetStats() { FillBuffer(0.033f); }
    void ResetStats(float fps) { FillBuffer(1.0f / fps); }

    bool measuringFPS = false;
    float fpsSUM = 0.0f;
    float fpsCount = 0.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static float Mean(const float* cells, int count);
    void FillBuffer(float frameSeconds);

    std::array<float, bufferSize> frameBuffer{};
    int frameCount = 0;
    std::array<float, bufferSize_fast> frameBuffer_fast{};
    int frameCount_fast = 0;
    static inline Ref<FPSMeasurement> current;
};
