// Picks a hand-tuned layout for its rect transform by the camera's aspect ratio, once, at creation.
//
// The closest stored aspect wins (ties go to the earlier entry), but the layout applied is then looked up by
// that aspect truncated to two decimals: the first entry with the same truncated aspect is applied, which may
// be an earlier one than the closest (1.771 before 1.779, camera 1.78: 1.771 is applied). The tables are tuned
// by hand against that. With no stored layout, or no camera to measure, the rect transform stays as it is.
#pragma once

#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/rect_transform.h"
#include "ui/widgets/RectTransformByAspectRatio.h"

class RectTransformByAspect : public Component {
public:
    void SetApproximatedAspectConfig();
    // The stored aspect closest to the camera's; 0 with an empty table or no camera.
    float GetMostApproximatedAspectConfigured();
    // Null when no stored layout has the aspect (to two decimals).
    const RectTransformByAspectRatio* GetConfigurationByAspect(float aspect);
    void SetupAspecRatioConfig(float aspect);
    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }
    // Tuning tools: overwrite the stored layout of cfg's aspect (to two decimals), or empty the table.
    void SaveCfg(const RectTransformByAspectRatio& cfg);
    void DeleteData() { rectData.clear(); }

    std::vector<RectTransformByAspectRatio> rectData;
    std::vector<RectTransformByAspectRatio> rectList;
    Ref<Camera> cam;

protected:
    void Awake() override;

private:
    Camera* MeasuringCamera();
};
