/*
 * Collects frame-time samples in fpsBuffer and turns each finished window into one displayed rate.
 * CheckFPSRange stores a sample and charges the real time since the previous one against
 * remainingTime; when either the slots or the time run out, ShowAverage prints the mean and opens
 * a new window. ApplyEditorValues has to size the buffer before samples arrive.
 */
#include "reporting/devtools/PerformanceDebugModule.h"

#include <numeric>
#include <string>

#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"

void PerformanceDebugModule::OnEnable()
{
    engine().DontDestroyOnLoad(gameObject());
    // Comes before the subscriptions because CheckFPSRange writes into the buffer without checking
    // its size.
    ApplyEditorValues();
    for (const Ref<Text>& label : {drawCallsText, batchesText, trianglesText}) {
        if (label) label->gameObject().SetActive(false);
    }
    FPSMeasurement::OnFPSSample.Add(this, &PerformanceDebugModule::CheckFPSRange);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &PerformanceDebugModule::ResetStats);
    ManagerScenes::AdditiveSyncSceneLoaded.Add(this, &PerformanceDebugModule::OnSceneLoaded);
}

void PerformanceDebugModule::OnDisable()
{
    FPSMeasurement::OnFPSSample.Remove(this, &PerformanceDebugModule::CheckFPSRange);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &PerformanceDebugModule::ResetStats);
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &PerformanceDebugModule::OnSceneLoaded);
}

void PerformanceDebugModule::ApplyEditorValues()
{
    // At least one slot is kept, so a setting of 0 or less still leaves index 0 valid and shows
    // every sample by itself.
    NUM_FPS = editor_maxFPS > 0 ? editor_maxFPS : 1;
    MAX_TIME = editor_maxTime;
    fpsBuffer.assign(static_cast<std::size_t>(NUM_FPS), 0.0f);
    fpsIndex = 0;
    remainingTime = MAX_TIME;
}

void PerformanceDebugModule::CheckFPSRange(float sample)
{
    const double now = engine().time().realtimeSinceStartup();
    remainingTime -= static_cast<float>(now - lastTime);
    fpsBuffer[static_cast<std::size_t>(fpsIndex)] = sample;
    ++fpsIndex;
    if (fpsIndex >= NUM_FPS || remainingTime <= 0.0f) ShowAverage(fpsIndex);
    lastTime = now;
}

void PerformanceDebugModule::ShowAverage(int count)
{
    // Only the first count slots are summed; a window closed by time leaves the rest at zero, and
    // they would drag the mean down.
    const float sum = std::accumulate(fpsBuffer.begin(), fpsBuffer.begin() + count, 0.0f);
    const float mean = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    fpsBuffer.assign(static_cast<std::size_t>(NUM_FPS), 0.0f);
    fpsIndex = 0;
    remainingTime = MAX_TIME;
    if (fpsText) fpsText->SetText(std::to_string(PerformanceManager::FramesPerSecond(mean)) + "FPS");
}

void PerformanceDebugModule::ResetStats()
{
    // Touches only the frame count and the three sums; the running frame-rate window carries on.
    frames = 1;
    drawCallsSum = batchesSum = trianglesSum = 0.0f;
}

void PerformanceDebugModule::OnSceneLoaded(Scenes)
{
    ResetStats();
}
