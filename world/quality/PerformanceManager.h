// The graphics-profile manager: the one profile the game renders with, its modules for the components that
// follow it, and the pause of frame-rate checking while scenes load (it resumes 2 s of real time after the
// load ends).
//
// At start-up (and on every asset-pack load) it restores the saved profile or takes the benchmark's
// recommendation; during the first drive it measures: the 100-frame mean moves the profile up and down, and
// after 100 warm-up frames plus the stabilization time the most used profile becomes final and is saved. Later
// a collapsing frame rate steps the profile down (the safety check), without touching the mode or the saved
// choice. A profile change applies the profile's modules at once and then tells the listeners of
// OnPerformanceProfileChanged one per frame, in subscription order, with checking paused meanwhile.
#pragma once

#include "platform/enum_names.h"

#include <memory>
#include <vector>

#include "frame/Singleton.h"
#include "platform/run_wide_state.h"
#include "platform/screen.h"
#include "world/quality/PerformanceTable.h"

class PerformanceManager : public Singleton<PerformanceManager> {
public:
    enum class PerfomanceMode { None = 0, Manual = 1, Automatic = 2, Automatic_Final = 3, Benchmark = 4 };

    static constexpr float kResumeDelaySeconds = 2.0f;
    static constexpr float kManualResumeMinimumFps = 15.0f;
    static constexpr float kDefaultStabilizationSeconds = 10.0f;
    static constexpr int kWarmUpFrames = 100;

    // Frames per second of a mean frame time: 1 / seconds rounded half to even. A zero, negative or not-a-number
    // mean gives 0 (it carries no rate), and the conversion saturates instead of overflowing.
    static int FramesPerSecond(float averageSeconds);
    // The index of the largest count, the first one on a tie; 0 for all zeros, -1 for none.
    static int GetFinalProfile(const std::vector<float>& counts);

    PerfomanceMode GetState() const { return state; }
    const Profile* GetActualProfile() const { return actualProfile; }
    int GetActualProfileIndex() const { return actualProfileIndex; }
    bool secureCheckActive() const { return secureCheck; }
    // The module of type T of the profile in force, when the table's module setup selects it (without a table
    // every module counts); none without a profile in force.
    template <class T>
    T* GetModule() const
    {
        static const PerformanceTable kWithoutSetup;
        return (performanceTable ? *performanceTable : kWithoutSetup).GetProfileModule<T>(actualProfile);
    }
    // The device's system memory in MB rounded up to a multiple of 512; 256 for 256 MB or less (or unknown).
    static int GetSystemMemoryBlock();
    static int MemoryBlock(int systemMemoryMB);
    // HD profiles (2, 3) need a device the benchmark rated HD and the HD asset packs on it.
    static bool HDAllowed();

    // The start-up choice: the saved profile, else the benchmark's recommendation (mode Benchmark).
    void ResetProfiles();
    void SetManualProfile(int profileIndex);
    void SetFinalProfile(int profileIndex);
    void StartMeasurement();
    void ResetMeasurement();
    // Ends a running measurement unfinished: the mode becomes Benchmark and nothing is saved, so the next drive
    // measures again. Nothing else changes when no measurement runs.
    void StopMeasurement();
    // A running measurement ends at its next step. The configured stabilization time is kept apart, so the next
    // measurement counts for the full time however often this is called.
    void ForceEndMeasurement();
    // true suspends frame-rate-driven switching at once; false resumes it after kResumeDelaySeconds of real
    // time (in Manual mode only once the frame rate is back at kManualResumeMinimumFps).
    void PausePerformanceChecker(bool pause);
    // Makes the table's profile at that index current. An index outside the table and the profile already in
    // force change nothing and raise nothing.
    void _SetProfile(int profileIndex);
    void _SetProfile(const Profile* profile);
    // The per-sample step on every 100-frame mean (seconds per frame).
    void CheckFPSRange(float average);

    static inline Event<> OnPerformanceProfileChanged;
    static inline Event<> OnStateProfileChanged;
    static inline int profileIndexOnHold = -1;
    static void ResetForNewRun()
    {
        OnPerformanceProfileChanged.Clear();
        OnStateProfileChanged.Clear();
        profileIndexOnHold = -1;
    }
    TORVANE_RUN_WIDE_STATE(PerformanceManager);

    std::shared_ptr<PerformanceTable> performanceTable;
    float totalStabilizationTime = kDefaultStabilizationSeconds;
    // The time each measurement counts for; ForceEndMeasurement never overwrites it.
    float _initTotalStabilizationTime = kDefaultStabilizationSeconds;
    const Profile* actualProfile = nullptr;   // a row of performanceTable, or none
    int actualProfileIndex = -1;
    Resolution initialResolution;
    bool secureCheck = false;
    std::vector<float> profilesTimer;
    int numProfiles = 0;
    bool adjustProfileWithFPS = false;
    bool adjustProfilePaused = false;
    PerfomanceMode state = PerfomanceMode::None;
    float last_average = 0.0f;   // seconds per frame, the last 100-frame mean received
    int low_Frames = 0;
    int high_Frames = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void _SetManualProfile(const Profile* profile);
    void SaveFinalProfile(int profileIndex) const;
    void SelectPofile(float average);
    void SecureCheck(float average);
    void RegisterUnusuallFPS(int averageFPS, int max_low, int max_high, int MIN, int MAX);
    int ClampToAllowed(int profileIndex) const;
    void SetMode(PerfomanceMode mode);
    static void ReseedSampler(float fps);
    static void ReseedSampler();
    Routine WaitForTotalStabilization();
    Routine RestorePausedAdjustProfile();
    Routine ProgressiveProfileChange();
    RoutineHandle measurementRoutine;
    RoutineHandle restoreRoutine;
};

template <>
struct EnumNames<PerformanceManager::PerfomanceMode> {
    using M = PerformanceManager::PerfomanceMode;
    static constexpr std::pair<M, std::string_view> kNames[] = {
        {M::None, "None"}, {M::Manual, "Manual"}, {M::Automatic, "Automatic"},
        {M::Automatic_Final, "Automatic_Final"}, {M::Benchmark, "Benchmark"},
    };
};
