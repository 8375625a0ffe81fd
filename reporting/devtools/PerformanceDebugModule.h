// The developer average-frame-rate readout: samples of the mean frame time gathered into a window of
// `editor_maxFPS` samples or `editor_maxTime` seconds of real time, whichever ends first, then shown as one
// rate ("50FPS").
#pragma once

#include <vector>

#include "frame/Scenes.h"
#include "platform/component.h"
#include "platform/object.h"

class Text;

class PerformanceDebugModule : public Component {
public:
    int editor_maxFPS = 500;
    float editor_maxTime = 10.0f;
    Ref<Text> fpsText;
    Ref<Text> drawCallsText, batchesText, trianglesText;

    int NUM_FPS = 0;
    float MAX_TIME = 0.0f;
    std::vector<float> fpsBuffer;
    int fpsIndex = 0;
    float remainingTime = 0.0f;
    double lastTime = 0.0;
    int frames = 1;
    float drawCallsSum = 0.0f, batchesSum = 0.0f, trianglesSum = 0.0f;

    void CheckFPSRange(float sample);
    void ShowAverage(int count);
    void ResetStats();
    void OnSceneLoaded(Scenes scene);
    // Re-creates the window after an edit of the two editor values.
    void ApplyEditorValues();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
