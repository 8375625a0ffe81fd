/*
 * Sets the target frame rate, waits briefly, then subscribes to BenchResult and starts the
 * benchmark. The result arrives through that event and goes to the log and to whichever labels are
 * set. Disabling the component ends the subscription.
 */
#include "world/quality/TestSilentBench.h"

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/ui_text.h"
#include "world/quality/SilentBenchManager.h"

namespace {
std::string Number(float value) { return std::to_string(value); }
// Halves round away from zero, so 2.5 becomes 3.
std::string Rounded(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }
}  // namespace

void TestSilentBench::Start()
{
    engine().SetTargetFrameRate(kTargetFrameRate);
    StartRoutine(StartAfterDelay());
}

void TestSilentBench::OnDisable()
{
    SilentBenchManager::BenchResult.Remove(this, &TestSilentBench::OnBenchResult);
}

Routine TestSilentBench::StartAfterDelay()
{
    co_await WaitForSecondsRealtime{kStartDelaySeconds};
    // Must precede StartBenchmark: a device without HD support is rated before the routine's first
    // wait, and a later subscription could miss that result.
    SilentBenchManager::BenchResult.Add(this, &TestSilentBench::OnBenchResult);
    SilentBenchManager::StartBenchmark();
}

void TestSilentBench::OnBenchResult(float cpu, float gpu, bool)
{
    engine().log().Info("OnBenchResult " + Number(cpu) + " " + Number(gpu));
    if (Text* label = gpuText.get()) label->SetText("**GPU " + Number(gpu) + " -- " + Rounded(1.0f / gpu));
    if (Text* label = cpuText.get()) label->SetText("**CPU " + Number(cpu) + " --  " + Rounded(1.0f / cpu));
}
