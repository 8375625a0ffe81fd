/*
 * Shows the rates published by FPSMeasurement: Start subscribes to two events, and each handler
 * writes its own label. Button clicks are forwarded to the sampler, while measuringFPS only tracks
 * which caption comes next.
 */
#include "reporting/devtools/FPSDrawer.h"

#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/ui_text.h"
#include "world/quality/FPSMeasurement.h"

void FPSDrawer::Start()
{
    // Only a root object is kept across scene loads; a parented one follows its parent.
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
    if (lbAverageButton) lbAverageButton->SetText("Start");
    if (!fpsMeasurement) fpsMeasurement = FPSMeasurement::instance();
    if (!fpsMeasurement) return;
    FPSMeasurement::OnFPSSample_fast.Add(this, &FPSDrawer::DrawFPSAverage);
    FPSMeasurement::OnFPSMeasuredSample.Add(this, &FPSDrawer::DrawFPSMeasuredAverage);
}

void FPSDrawer::OnDisable()
{
    FPSMeasurement::OnFPSSample_fast.Remove(this, &FPSDrawer::DrawFPSAverage);
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &FPSDrawer::DrawFPSMeasuredAverage);
}

void FPSDrawer::DrawFPSAverage(float average)
{
    if (lbCurrentFPS) lbCurrentFPS->SetText(stringsFrom00To99[TwoDigitRate(average)]);
}

void FPSDrawer::DrawFPSMeasuredAverage(float measuredAverage)
{
    if (lbAverageFPS) lbAverageFPS->SetText(stringsFrom00To99[TwoDigitRate(measuredAverage)]);
}

void FPSDrawer::AverageClick()
{
    // The flag is true when the next click starts a measurement: the first click shows Finish and
    // clears it, the second shows Start and sets it again.
    if (lbAverageButton) lbAverageButton->SetText(measuringFPS ? "Finish" : "Start");
    measuringFPS = !measuringFPS;
    if (FPSMeasurement* sampler = fpsMeasurement.get()) sampler->AverageClick();
}
