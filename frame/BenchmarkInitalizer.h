// The bootstrap of the first scene. On the first run of an app version it lets the silent benchmark rate the
// device, records the rating, then creates the persistent managers object (whose start-up runner takes over)
// and removes itself.
#pragma once

#include <string>

#include "platform/engine.h"
#include "world/quality/PerformanceProfileRuntime.h"

class BenchmarkInitalizer : public Component {
public:
    static constexpr int kBenchmarkFrameRate = 60;

    std::string PreStartPersistent;   // template of the persistent managers object; empty creates nothing
    std::string benchmarkPrefab;      // template of the benchmark rig
    bool forceBenchmark = false;
    bool forceProfile = false;
    PerformanceProfileRuntime::PerfomanceProfiles forcedProfile = PerformanceProfileRuntime::PerfomanceProfiles::Low;

    static inline const Vector3 kBenchmarkPosition{500.0f, 500.0f, 500.0f};

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ForceProfile();
    void RunBenchmark();
    void OnBenchmarkFinished(float cpu, float gpu, bool passed);
    void LoadGame();

    Ref<GameObject> benchmark;
};
