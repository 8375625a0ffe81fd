/*
 * Chooses the graphics profile and puts it in force. ResetProfiles, run on BundlesLoaded, hooks up
 * the frame-rate samples and picks a starting profile; the changes made here go through
 * _SetProfile, which applies the table's row, updates the index and starts the staggered
 * notification. Unless checking is paused, CheckFPSRange routes a sample to SelectPofile during a
 * measurement and to SecureCheck otherwise. StartMeasurement launches a routine that tallies
 * frames per profile and ends in SetFinalProfile. Both checks share low_Frames and high_Frames,
 * which a profile change sets back to 0.
 */
#include "world/quality/PerformanceManager.h"

#include <algorithm>
#include <cmath>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/ManagerErrors.h"
#include "platform/device.h"
#include "platform/enum_names.h"
#include "platform/math.h"
#include "platform/rendering.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/SavePerfomanceProfiles.h"
#include "world/quality/SilentBenchManager.h"

namespace {
// Thresholds of the measurement's selection step and of the later safety check, frames per second.
constexpr int kSelectMaxFps = 60;
constexpr int kSelectCounterCap = 80;
constexpr int kSelectLowFps = 27;
constexpr int kSelectHighFps = 50;
// A low sample adds 2 to its counter, so 31 in a row from zero reach 62 and pass, while 30 stop at
// exactly 60 and do not.
constexpr int kSelectStepDown = 60;   // more than this many net low samples
constexpr int kSelectStepUp = 61;     // at least this many net high samples
constexpr int kSecureCounterCap = 420;
constexpr int kSecureLowFps = 25;
constexpr int kSecureHighFps = 50;
// Far slower than the selection step: 201 low samples in a row are needed to reach 402.
constexpr int kSecureStepDown = 400;
// Lies between kSelectLowFps and kSelectHighFps, so the seed itself counts as neither low nor
// high.
constexpr int kMeasurementSeedFps = 28;
constexpr int kHighestSdProfile = 1;
constexpr int kFirstHdProfile = 2;
}  // namespace

int PerformanceManager::FramesPerSecond(float averageSeconds)
{
    // Written as a negated comparison because a not-a-number mean fails every ordering test and
    // would slip past a plain "<= 0".
    if (!(averageSeconds > 0.0f)) return 0;
    return Mathf::RoundHalfToEven(1.0f / averageSeconds);
}

int PerformanceManager::GetFinalProfile(const std::vector<float>& counts)
{
    int best = -1;
    // Starting below zero lets a count of 0 win, and the strict comparison keeps the earlier index
    // on a tie: {5, 9, 9} gives 1.
    float highest = -1.0f;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > highest) {
            highest = counts[i];
            best = static_cast<int>(i);
        }
    }
    return best;
}

int PerformanceManager::GetSystemMemoryBlock()
{
    return MemoryBlock(Device::SystemMemoryMB());
}

int PerformanceManager::MemoryBlock(int systemMemoryMB)
{
    constexpr int kBlock = 512;
    constexpr int kSmallest = 256;
    if (systemMemoryMB <= kSmallest) return kSmallest;
    // Integer division after adding 511 rounds up: 3000 becomes 3511 / 512 = 6 blocks, or 3072,
    // and an exact multiple stays as it is.
    return (systemMemoryMB + kBlock - 1) / kBlock * kBlock;
}

bool PerformanceManager::HDAllowed()
{
    return SilentBenchManager::benchmarkState == 2 && DeliveryLoader::hdBundlesDownloaded;
}

void PerformanceManager::Awake()
{
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
    if (const RenderWorld* world = RenderWorld::Of(engine())) initialResolution = world->screen().currentResolution();
}

void PerformanceManager::OnEnable()
{
    // Forgetting the profile lets the next _SetProfile apply it again, even if it is the same row,
    // instead of returning early.
    actualProfile = nullptr;
    DeliveryLoader::BundlesLoaded.Remove(this, &PerformanceManager::ResetProfiles);
    DeliveryLoader::BundlesLoaded.Add(this, &PerformanceManager::ResetProfiles);
}

void PerformanceManager::OnDisable()
{
    DeliveryLoader::BundlesLoaded.Remove(this, &PerformanceManager::ResetProfiles);
    // Subscribed by ResetProfiles rather than OnEnable, but it has to be released here as well.
    FPSMeasurement::OnFPSSample.Remove(this, &PerformanceManager::CheckFPSRange);
}

void PerformanceManager::OnApplicationFocus(bool)
{
    ReseedSampler();
}

void PerformanceManager::ResetProfiles()
{
    if (!performanceTable) return;
    numProfiles = static_cast<int>(performanceTable->profiles.size());
    FPSMeasurement::OnFPSSample.Remove(this, &PerformanceManager::CheckFPSRange);
    FPSMeasurement::OnFPSSample.Add(this, &PerformanceManager::CheckFPSRange);
    // A saved choice ends the start-up here, so the mode is not set to Benchmark and a profile on
    // hold stays on hold.
    if (SavePerfomanceProfiles::HasFinalProfile()) {
        SavePerfomanceProfiles::LoadFinalProfile();
        return;
    }
    state = PerfomanceMode::Benchmark;
    const int recommended = SilentBenchManager::benchmarkRecomendedProfile;
    if (HDAllowed()) {
        if (profileIndexOnHold != -1) {
            _SetProfile(profileIndexOnHold);
            // Used up once applied, so a later asset-pack load falls back to the recommendation.
            profileIndexOnHold = -1;
        } else {
            // With HD allowed, a recommendation of 0 or 1 is raised to 2, and 3 stays 3.
            _SetProfile(recommended > kHighestSdProfile ? recommended : kFirstHdProfile);
        }
    } else {
        // Without HD, a recommendation of 0 or 1 is taken as it is, and anything else, such as 3,
        // becomes 1.
        _SetProfile(recommended == 0 || recommended == 1 ? recommended : kHighestSdProfile);
    }
    OnStateProfileChanged.Raise();
}

int PerformanceManager::ClampToAllowed(int profileIndex) const
{
    // Without HD an index of 3 becomes 1 and -1 becomes 0. With HD the index passes unchecked, and
    // the table lookup behind _SetProfile has to deal with one out of range.
    return HDAllowed() ? profileIndex : std::clamp(profileIndex, 0, kHighestSdProfile);
}

void PerformanceManager::SetManualProfile(int profileIndex)
{
    const int allowed = ClampToAllowed(profileIndex);
    _SetManualProfile(performanceTable ? performanceTable->GetProfile(allowed) : nullptr);
}

void PerformanceManager::_SetManualProfile(const Profile* profile)
{
    StopMeasurement();
    // Set before _SetProfile, which writes the mode into its breadcrumb, and before
    // SaveFinalProfile, which stores nothing in a mode that is not final.
    state = PerfomanceMode::Manual;
    _SetProfile(profile);
    OnStateProfileChanged.Raise();
    SaveFinalProfile(actualProfileIndex);
}

void PerformanceManager::SetFinalProfile(int profileIndex)
{
    const int allowed = ClampToAllowed(profileIndex);
    StopMeasurement();
    state = PerfomanceMode::Automatic_Final;
    _SetProfile(allowed);
    OnStateProfileChanged.Raise();
    // Saves the index really in force, which differs from the requested one if _SetProfile turned
    // the request down.
    SaveFinalProfile(actualProfileIndex);
}

// Only a final choice is stored. Without a profile in force there is no index worth storing: writing -1 would
// leave a saved choice that every later start ignores.
void PerformanceManager::SaveFinalProfile(int profileIndex) const
{
    if (state != PerfomanceMode::Automatic_Final && state != PerfomanceMode::Manual) return;
    if (profileIndex < 0) return;
    SavePerfomanceProfiles::SaveFinalProfile(profileIndex, state == PerfomanceMode::Manual);
}

void PerformanceManager::StartMeasurement()
{
    SavePerfomanceProfiles::RemoveSaveProfile();
    ReseedSampler(static_cast<float>(kMeasurementSeedFps));
    // An earlier measurement must end first, or two routines would add to profilesTimer and each
    // would set a final profile.
    if (measurementRoutine.IsRunning()) StopRoutine(measurementRoutine);
    if (restoreRoutine.IsRunning()) StopRoutine(restoreRoutine);
    restoreRoutine = {};
    // ForceEndMeasurement may have left 0 here, which would end the new measurement right after
    // its warm-up.
    totalStabilizationTime = _initTotalStabilizationTime;
    adjustProfileWithFPS = true;
    adjustProfilePaused = false;
    // One tally per profile; numProfiles comes from ResetProfiles, so the list is empty if no
    // table has been counted yet.
    profilesTimer.assign(static_cast<std::size_t>(std::max(0, numProfiles)), 0.0f);
    state = PerfomanceMode::Automatic;
    low_Frames = 0;
    high_Frames = 0;
    OnPerformanceProfileChanged.Raise();
    OnStateProfileChanged.Raise();
    measurementRoutine = StartRoutine(WaitForTotalStabilization());
}

void PerformanceManager::ResetMeasurement()
{
    StartMeasurement();
    OnPerformanceProfileChanged.Raise();
}

void PerformanceManager::StopMeasurement()
{
    if (measurementRoutine.IsRunning()) StopRoutine(measurementRoutine);
    if (restoreRoutine.IsRunning()) StopRoutine(restoreRoutine);
    measurementRoutine = {};
    restoreRoutine = {};
    adjustProfileWithFPS = false;
    adjustProfilePaused = false;
    // Reached by final and manual choices too, so the mode and its event are left alone unless a
    // measurement was in progress.
    if (state != PerfomanceMode::Automatic) return;
    state = PerfomanceMode::Benchmark;
    OnStateProfileChanged.Raise();
}

// A second call without a measurement in between must not store the 0 the first one left, or the next
// measurement would end right after its warm-up frames.
void PerformanceManager::ForceEndMeasurement()
{
    if (totalStabilizationTime > 0.0f) _initTotalStabilizationTime = totalStabilizationTime;
    totalStabilizationTime = 0.0f;
}

Routine PerformanceManager::WaitForTotalStabilization()
{
    co_await WaitFrames{kWarmUpFrames};
    float counted = 0.0f;
    while (counted < totalStabilizationTime) {
        // Paused frames add neither to a profile's tally nor to the elapsed time, so a pause
        // lengthens the measurement instead of distorting it.
        const bool counting = !adjustProfilePaused && adjustProfileWithFPS;
        if (counting && actualProfileIndex >= 0 && static_cast<std::size_t>(actualProfileIndex) < profilesTimer.size()) {
            // Counts frames, not seconds: 300 frames on profile 1 against 200 on profile 2 make 1
            // the final profile.
            profilesTimer[static_cast<std::size_t>(actualProfileIndex)] += 1.0f;
        }
        if (counting) counted += engine().time().deltaTime();
        co_await NextFrame{};
    }
    // The routine ends here: StopMeasurement inside SetFinalProfile must not stop it from within.
    measurementRoutine = {};
    SetFinalProfile(GetFinalProfile(profilesTimer));
}

void PerformanceManager::PausePerformanceChecker(bool pause)
{
    if (pause) {
        adjustProfilePaused = true;
        return;
    }
    // A resume already waiting is replaced, so the delay runs from the latest call.
    if (restoreRoutine.IsRunning()) StopRoutine(restoreRoutine);
    restoreRoutine = StartRoutine(RestorePausedAdjustProfile());
}

Routine PerformanceManager::RestorePausedAdjustProfile()
{
    co_await WaitForSecondsRealtime{kResumeDelaySeconds};
    if (state == PerfomanceMode::Manual) {
        // CheckFPSRange keeps last_average current during the pause, so this wait can end: a mean
        // of 0.1 s is 10 frames per second and keeps waiting, 0.05 s is 20 and passes.
        co_await WaitUntil{[this] { return 1.0f / last_average >= kManualResumeMinimumFps; }};
    }
    ReseedSampler();
    restoreRoutine = {};
    adjustProfilePaused = false;
}

void PerformanceManager::CheckFPSRange(float average)
{
    // Stored ahead of the pause test because RestorePausedAdjustProfile reads it while checking is
    // paused.
    last_average = average;
    if (adjustProfilePaused) return;
    if (adjustProfileWithFPS) {
        SelectPofile(average);
        return;
    }
    SecureCheck(average);
}

void PerformanceManager::RegisterUnusuallFPS(int averageFPS, int max_low, int max_high, int MIN, int MAX)
{
    // One low sample outweighs two others, so the counter climbs when more than a third of the
    // samples are low. On the lowest profile a low sample counts as -1, since there is nothing to
    // step down to; the high counter mirrors this on the last profile.
    low_Frames += averageFPS < MIN && actualProfileIndex > 0 ? 2 : -1;
    low_Frames = std::clamp(low_Frames, 0, max_low);
    high_Frames += averageFPS > MAX && actualProfileIndex < numProfiles - 1 ? 2 : -1;
    high_Frames = std::clamp(high_Frames, 0, max_high);
}

// Each step resets both counters and reseeds the sampler at a rate that counts as neither low nor high, so the
// next step needs fresh evidence.
void PerformanceManager::SelectPofile(float average)
{
    const int fps = std::clamp(FramesPerSecond(average), 0, kSelectMaxFps);
    RegisterUnusuallFPS(fps, kSelectCounterCap, kSelectCounterCap, kSelectLowFps, kSelectHighFps);
    if (low_Frames > kSelectStepDown && actualProfileIndex > 0) {
        _SetProfile(actualProfileIndex - 1);
        ReseedSampler(static_cast<float>(kSelectLowFps));
        return;
    }
    if (high_Frames >= kSelectStepUp && actualProfileIndex < numProfiles - 1) {
        // Without HD a step up from 1 is clamped back to 1, which _SetProfile ignores as already
        // in force.
        _SetProfile(ClampToAllowed(actualProfileIndex + 1));
        ReseedSampler(static_cast<float>(kSelectHighFps));
    }
}

// Steps the profile down only; the mode and the saved choice stay, so the next start restores the saved one.
void PerformanceManager::SecureCheck(float average)
{
    // A high cap of 0 pins high_Frames at 0, so this check gathers no evidence for a step up.
    RegisterUnusuallFPS(FramesPerSecond(average), kSecureCounterCap, 0, kSecureLowFps, kSecureHighFps);
    if (low_Frames <= kSecureStepDown || actualProfileIndex <= 0) return;
    engine().log().Warning("#PerformanceManger# Low Framerate, Lowering Profile " + std::to_string(low_Frames));
    _SetProfile(actualProfileIndex - 1);
    // Set after _SetProfile, which clears the flag on each change it makes.
    secureCheck = true;
    low_Frames = 0;
    ReseedSampler();
}

void PerformanceManager::ReseedSampler(float fps)
{
    if (FPSMeasurement* sampler = FPSMeasurement::instance()) sampler->ResetStats(fps);
}

void PerformanceManager::ReseedSampler()
{
    if (FPSMeasurement* sampler = FPSMeasurement::instance()) sampler->ResetStats();
}

void PerformanceManager::_SetProfile(int profileIndex)
{
    _SetProfile(performanceTable ? performanceTable->GetProfile(profileIndex) : nullptr);
}

void PerformanceManager::_SetProfile(const Profile* profile)
{
    // Asking for the profile already in force stops here, so the counters stay as they are and no
    // listener is called.
    if (!profile || !performanceTable || profile == actualProfile) return;
    const int index = performanceTable->IndexOf(profile);
    if (index < 0) return;
    low_Frames = 0;
    high_Frames = 0;
    actualProfile = profile;
    performanceTable->ApplyProfile(profile);
    actualProfileIndex = index;
    secureCheck = false;
    // Started once the modules are applied and the index is set, because listeners such as
    // LodDetectors read actualProfileIndex in their handlers.
    StartRoutine(ProgressiveProfileChange());
    const ManagerErrors::Metadata metadata{{"Profile", profile->nameId},
                                           {"Mode", std::string(EnumName(state).value_or(""))}};
    ManagerErrors::BreadcrumbMessage("Set graphic profile", ManagerErrors::BreadcrumbType::State, &metadata);
}

// The listeners of the moment of the change, the first at once and one per following frame, so that a profile
// change never costs every listener's work in one frame.
Routine PerformanceManager::ProgressiveProfileChange()
{
    if (!OnPerformanceProfileChanged.HasListeners()) co_return;
    PausePerformanceChecker(true);
    // A copy, since handlers may subscribe or unsubscribe during the frames this loop is spread
    // over.
    const auto listeners = OnPerformanceProfileChanged.Snapshot();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (i > 0) co_await NextFrame{};
        const auto& listener = listeners[i];
        // The listener's object may have been destroyed since the snapshot. A slot of 0 skips that
        // test and the handler is called directly.
        if (listener.aliveSlot != 0 && !detail::ResolveObject(listener.aliveSlot, listener.aliveGeneration)) continue;
        listener.handler();
    }
    co_await NextFrame{};
    // Only asks for the resume, which follows after the delay in RestorePausedAdjustProfile. With
    // five listeners the last runs four frames after the first, and this line one frame later.
    PausePerformanceChecker(false);
}
