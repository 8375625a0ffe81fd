/*
 * Measures the camera's aspect, finds the closest stored aspect, then looks up a layout by that
 * value and copies it to the rect transform. The two steps pass only a float between them, and the
 * lookup compares aspects after truncation to two decimals.
 */
#include "ui/widgets/RectTransformByAspect.h"

#include <cmath>

#include "platform/engine.h"

namespace {
float TwoDecimals(float aspect)
{
    // Floors rather than rounds: 1.779 becomes 1.77, not 1.78.
    return std::floor(aspect * 100.0f) / 100.0f;
}
}  // namespace

void RectTransformByAspect::Awake()
{
    SetApproximatedAspectConfig();
}

Camera* RectTransformByAspect::MeasuringCamera()
{
    // The scene is searched only while cam is unset, so an assigned camera takes precedence.
    if (!cam) cam = engine().FindObjectOfType<Camera>();
    return cam.get();
}

void RectTransformByAspect::SetApproximatedAspectConfig()
{
    if (rectData.empty() || !MeasuringCamera()) return;
    SetupAspecRatioConfig(GetMostApproximatedAspectConfigured());
}

float RectTransformByAspect::GetMostApproximatedAspectConfigured()
{
    Camera* camera = MeasuringCamera();
    if (rectData.empty() || !camera) return 0.0f;
    const float wanted = camera->aspect();
    const RectTransformByAspectRatio* best = &rectData.front();
    for (const RectTransformByAspectRatio& layout : rectData) {
        // The strict comparison keeps the earlier entry on a tie.
        if (std::fabs(layout.aspect - wanted) < std::fabs(best->aspect - wanted)) best = &layout;
    }
    return best->aspect;
}

const RectTransformByAspectRatio* RectTransformByAspect::GetConfigurationByAspect(float aspect)
{
    rectList = rectData;
    rectData = rectList;
    for (const RectTransformByAspectRatio& layout : rectData) {
        // The result points into rectData, so it holds only until the table is next changed or
        // looked up.
        if (TwoDecimals(layout.aspect) == TwoDecimals(aspect)) return &layout;
    }
    return nullptr;
}

void RectTransformByAspect::SetupAspecRatioConfig(float aspect)
{
    const RectTransformByAspectRatio* layout = GetConfigurationByAspect(aspect);
    RectTransform* rect = GetRectTransform();
    if (!layout || !rect) return;
    rect->SetAnchoredPosition(layout->anchoredPosition.ToVector2());
    rect->SetAnchorMax(layout->anchorMax.ToVector2());
    rect->SetAnchorMin(layout->anchorMin.ToVector2());
    rect->SetSizeDelta(layout->sizeDelta.ToVector2());
}

// Replaces the first entry whose truncated aspect matches; with no match nothing is stored, as new
// aspects are not appended.
void RectTransformByAspect::SaveCfg(const RectTransformByAspectRatio& cfg)
{
    for (RectTransformByAspectRatio& layout : rectData) {
        if (TwoDecimals(layout.aspect) == TwoDecimals(cfg.aspect)) {
            layout = cfg;
            return;
        }
    }
}
