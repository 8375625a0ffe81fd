// The developer frame-rate counter: the sampler's 15-frame mean every frame, and the mean of a measurement
// started and ended with its button.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "reporting/devtools/TwoDigitRates.h"

class FPSMeasurement;
class Text;

class FPSDrawer : public Component {
public:
    Ref<FPSMeasurement> fpsMeasurement;
    Ref<Text> lbCurrentFPS;
    Ref<Text> lbAverageFPS;
    Ref<Text> lbAverageButton;
    bool measuringFPS = true;
    static inline const TwoDigitStrings& stringsFrom00To99 = TwoDigitStringTable();

    void DrawFPSAverage(float average);
    void DrawFPSMeasuredAverage(float measuredAverage);
    void AverageClick();

protected:
    void Start() override;
    void OnDisable() override;
};
