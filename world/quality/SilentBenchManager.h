// The silent benchmark: on the first run of an app version the device is measured before anything else loads.
// A CPU-bound pass (many cubes) and a GPU-bound pass (a stack of planes) run for one second of real time each;
// the sum of their average frame rates rates the device SD or HD and recommends a starting graphics profile.
//
// The rating lives in static state for the run and in four plain preferences for later runs of the same app
// version. The component is the benchmark rig's: it holds the scene objects of the two passes.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/run_wide_state.h"
#include "platform/shader.h"

class SilentBenchManager : public Component {
public:
    static constexpr std::string_view kBenchVersionKey = "bench_version";
    static constexpr std::string_view kBenchmarkKey = "Benchmark";
    static constexpr std::string_view kBenchmarkCpuKey = "Benchmark_CPU";
    static constexpr std::string_view kBenchmarkGpuKey = "Benchmark_GPU";

    static SilentBenchManager* instance() { return current.get(); }

    static inline int benchmarkState = 0;   // 0 not rated, 1 SD, 2 HD
    static inline int benchmarkRecomendedProfile = -1;
    // Average frames per second of each pass; negative markers when no pass ran: -10 not rated, -20 forced SD,
    // -40 forced HD, -100 rated without running.
    static inline float cpuAverage = -10.0f;
    static inline float gpuAverage = -10.0f;
    static inline int score_analytcs = -200;
    static inline bool isGPlayPC = false;
    static inline Event<float, float, bool> BenchResult;   // cpu average, gpu average, passed

    static void RecoverData();
    static void StartBenchmark();
    static void ForceSD();
    static void ForceHD();
    static bool SupportsHD(int requieredShaderLevel, int requieredTextureFormat);
    static std::string UserTier();
    // The starting profile for a benchmark score: 3 above 109, 2 above 59, 1 above 49, else 0.
    static int RecommendedProfile(int score);
    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(SilentBenchManager);

    void _CPUTest_Result(float average);
    void _GPUTest_Result(float average);

    // The rig's scene set-up.
    Ref<GameObject> cam;
    Ref<GameObject> cpuObject;
    Ref<GameObject> gpuObject;
    int cpuObjectQuantity = 1;
    int gpuObjectQuantity = 1;
    float cpuAverageTarget = 30.0f;
    float gpuAverageTarget = 30.0f;

    static constexpr int kRequiredShaderLevel = 35;
    static constexpr int kTextureFormatAstc4x4 = ShaderLibrary::kTextureFormatAstc4x4;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Benchmark();
    void RateWithoutRunning();
    void CreateCubes();
    void CreatePlanes();
    void Rate();
    static void ToggleWindow();
    static void ResetRating();
    static void StoreInt(std::string_view key, int value);
    static void StoreFloat(std::string_view key, float value);

    float PassRate(float average);

    bool emptyPass = false;   // a pass whose window accepted no frame
    Ref<GameObject> parentCubes;
    Ref<GameObject> parentPlanes;
    static inline Ref<SilentBenchManager> current;
};
