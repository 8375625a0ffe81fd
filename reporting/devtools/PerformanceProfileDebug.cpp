/*
 * Builds a panel of profile buttons from a template and keeps its labels in step with the
 * performance manager and the frame-rate sampler. Start creates the buttons, prints the benchmark
 * scores and then calls UpdateProfiles, which later runs again on each mode, profile or scene
 * event. UpdateProfiles also decides which profile buttons can be pressed, from the shared
 * benchmark state. The two frame-rate handlers write to their labels independently of this.
 */
#include "reporting/devtools/PerformanceProfileDebug.h"

#include <cmath>
#include <string>

#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "reporting/devtools/PerformanceProfileButtonDebug.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/SilentBenchManager.h"

namespace {
// Rounds down, so 59.9 prints as 59.
std::string ProfileDebugWholeScore(float score)
{
    return std::to_string(static_cast<long long>(std::floor(score)));
}
}  // namespace

void PerformanceProfileDebug::OnEnable()
{
    PerformanceManager::OnStateProfileChanged.Add(this, &PerformanceProfileDebug::UpdateProfiles);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &PerformanceProfileDebug::UpdateProfiles);
    ManagerScenes::AdditiveSyncSceneLoaded.Add(this, &PerformanceProfileDebug::OnSceneChanged);
    FPSMeasurement::OnFPSSample_fast.Add(this, &PerformanceProfileDebug::CheckFPSRange);
    FPSMeasurement::OnFPSMeasuredSample.Add(this, &PerformanceProfileDebug::OnOnFPSMeasuredSample);
}

void PerformanceProfileDebug::OnDisable()
{
    PerformanceManager::OnStateProfileChanged.Remove(this, &PerformanceProfileDebug::UpdateProfiles);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &PerformanceProfileDebug::UpdateProfiles);
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &PerformanceProfileDebug::OnSceneChanged);
    FPSMeasurement::OnFPSSample_fast.Remove(this, &PerformanceProfileDebug::CheckFPSRange);
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &PerformanceProfileDebug::OnOnFPSMeasuredSample);
}

void PerformanceProfileDebug::Start()
{
    if (currentProfile) currentProfile->SetText("");
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
    // Has to precede UpdateProfiles, which sets the interactable state of the buttons made here.
    InitializeProfileHUD();
    const float cpu = SilentBenchManager::cpuAverage;
    const float gpu = SilentBenchManager::gpuAverage;
    if (currentTotalFPS) {
        // The total is rounded after adding, so it can exceed the sum of the printed parts: 10.6
        // and 20.7 show as 10, 20 and 31.
        currentTotalFPS->SetText("CPU " + ProfileDebugWholeScore(cpu) + " GPU " + ProfileDebugWholeScore(gpu) + " T " +
                                 ProfileDebugWholeScore(cpu + gpu));
    }
    UpdateProfiles();
}

void PerformanceProfileDebug::InitializeProfileHUD()
{
    PerformanceManager* manager = PerformanceManager::instance();
    GameObject* prefab = profileButtonPrefab.get();
    if (!manager || !prefab) return;
    // Copies go under the template's own parent, so they share its place in the layout; a template
    // without a parent gives copies at the root.
    Transform* container = prefab->transform().parent();
    buttonContainer = container ? &container->gameObject() : nullptr;
    if (manager->performanceTable) {
        for (const auto& profile : manager->performanceTable->profiles) {
            PerformanceProfileButtonDebug* button = AddButton(profile->nameId.c_str());
            // Null means that the copy failed or carries no button component; the other profiles
            // still get theirs.
            if (!button) continue;
            button->Initialize(profile.get());
            // Kept in table order, which EnableButtonsForBenchmark relies on when it picks buttons
            // by position.
            buttons.emplace_back(button);
        }
    }
    // Not stored in buttons, so the benchmark state never enables or disables Auto.
    if (PerformanceProfileButtonDebug* automatic = AddButton("Auto")) automatic->InitializeAuto();
}

// Dereferences the template unchecked; the caller has already made sure that it exists.
PerformanceProfileButtonDebug* PerformanceProfileDebug::AddButton(const char* name)
{
    InstantiateParams params;
    params.parent = buttonContainer ? &buttonContainer->transform() : nullptr;
    GameObject* copy = engine().Instantiate(*profileButtonPrefab, params);
    if (!copy) return nullptr;
    copy->SetName(std::string("ProfileButton_") + name);
    // Makes the copy visible even if the template itself is kept inactive.
    copy->SetActive(true);
    return copy->GetComponent<PerformanceProfileButtonDebug>();
}

void PerformanceProfileDebug::UpdateProfiles()
{
    PerformanceManager* manager = PerformanceManager::instance();
    if (!manager || !currentProfile) return;
    using Mode = PerformanceManager::PerfomanceMode;
    struct ModeLabel { Mode mode; const char* text; Color color; };
    static const ModeLabel kLabels[] = {{Mode::Automatic_Final, "Final: ", {0.0f, 0.3f, 0.0f, 1.0f}},
                                        {Mode::Automatic, "Auto: ", {0.75f, 0.4f, 0.0f, 1.0f}},
                                        {Mode::Manual, "Manual: ", {0.75f, 0.0f, 0.4f, 1.0f}},
                                        {Mode::Benchmark, "Benchmark: ", {0.5f, 0.5f, 0.5f, 1.0f}}};
    // Stays empty for a mode outside the table, in which case the profile name appears alone and
    // the label keeps its previous colour.
    std::string text;
    for (const ModeLabel& label : kLabels) {
        if (label.mode != manager->GetState()) continue;
        text = label.text;
        currentProfile->SetColor(label.color);
    }
    if (const Profile* profile = manager->GetActualProfile()) text += profile->nameId;
    currentProfile->SetText(text);
    // Reached only when the manager and the currentProfile label both exist.
    EnableButtonsForBenchmark();
}

void PerformanceProfileDebug::EnableButtonsForBenchmark()
{
    const int state = SilentBenchManager::benchmarkState;
    // In any state other than 1 or 2 the buttons keep whatever setting they had.
    if (buttons.empty() || (state != 1 && state != 2)) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        PerformanceProfileButtonDebug* button = buttons[i].get();
        // State 2 opens every button and state 1 only the first two: with four profiles, rows 0
        // and 1 respond while 2 and 3 are blocked.
        if (button && button->profileButton) button->profileButton->SetInteractable(state == 2 || i < 2);
    }
}

void PerformanceProfileDebug::OnSceneChanged(Scenes)
{
    UpdateProfiles();
}

void PerformanceProfileDebug::CheckFPSRange(float average)
{
    // Picks a ready-made string from the shared table instead of formatting a new one for each
    // sample.
    if (currentFPS) currentFPS->SetText(stringsFrom00To99[TwoDigitRate(average)]);
}

void PerformanceProfileDebug::OnOnFPSMeasuredSample(float average)
{
    // Uses the same label as the benchmark scores, so the first finished measurement replaces
    // them.
    if (currentTotalFPS) currentTotalFPS->SetText("Media FPS : " + std::to_string(PerformanceManager::FramesPerSecond(average)) + " ");
}
