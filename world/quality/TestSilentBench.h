// Developer tool: runs the silent benchmark in a test scene and shows both passes' averages and frame times.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class Text;

class TestSilentBench : public Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kStartDelaySeconds = 0.1f;   // real time

    Ref<Text> gpuText;
    Ref<Text> cpuText;

protected:
    void Start() override;
    void OnDisable() override;

private:
    Routine StartAfterDelay();
    void OnBenchResult(float cpu, float gpu, bool passed);
};
