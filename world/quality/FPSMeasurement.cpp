#include "world/quality/FPSMeasurement.h"

namespace {
constexpr float kSeedFrameSeconds = 0.028f;
}

void FPSMeasurement::Awake()
{
    if (current && current.get() != this) {
        engine().Destroy(*this);
        return;
    }
    current = this;
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
    fpsSUM = 0.0f;
    fpsCount = 0.0f;
    frameBuffer.fill(kSeedFrameSeconds);
    frameBuffer_fast.fill(kSeedFrameSeconds);
}

void FPSMeasurement::OnDestroy()
{
    if (current.get() == this) current = nullptr;
}

float FPSMeasurement::Mean(const float* cells, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) sum += cells[i];
    return sum / static_cast<float>(count);
}

void FPSMeasurement::Update()
{
    const float dt = engine().time().unscaledDeltaTime();
    if (dt > kIgnoredFrameSeconds) return;
    frameBuffer[frameCount] = dt;
    frameBuffer_fast[frameCount_fast] = dt;
    if (++frameCount >= bufferSize) frameCount = 0;
    if (++frameCount_fast > bufferSize_fast - 1) frameCount_fast = 0;
    OnFPSSample.Raise(Mean(frameBuffer.data(), bufferSize));
    OnFPSSample_fast.Raise(Mean(frameBuffer_fast.data(), bufferSize_fast));
    if (!measuringFPS) return;
    fpsSUM += dt;
    fpsCount += 1.0f;
}

void FPSMeasurement::AverageClick()
{
    if (!measuringFPS) {
        measuringFPS = true;
        return;
    }
    const float mean = fpsSUM / fpsCount;
    fpsSUM = 0.0f;
    fpsCount = 0.0f;
    measuringFPS = false;
    OnFPSMeasuredSample.Raise(mean);
}

void FPSMeasurement::StopAverague()
{
    fpsSUM = 0.0f;
    fpsCount = 0.0f;
}

// Only the 100-frame ring is reseeded: the profile switching reads it, the fast ring only feeds overlays.
void FPSMeasurement::FillBuffer(float frameSeconds)
{
    frameBuffer.fill(frameSeconds);
    frameCount = 0;
}
