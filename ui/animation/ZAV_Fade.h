// A full-screen fade on a camera: after the camera has rendered, one flat colour is drawn over its whole
// picture. One static call fades every such camera toward a colour over a time, on real time (fades run
// through pause and bullet time). A fade switches itself off once its colour is fully transparent.
//
// Each frame the colour moves by deltaColor times the frame's real time; it snaps to the target, and the step
// becomes zero, once the distance left in every channel is within one step (or within rounding of it). So a fade
// that keeps the alpha (a colour change under a constant cover) ends on its target too.
#pragma once

#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/material.h"
#include "platform/run_wide_state.h"

class ZAV_Fade : public Component {
public:
    static constexpr const char* kShaderName = "ZAV/ZAV_Fade";
    static constexpr const char* kColorProperty = "fadeColor";

    static void Start(Color newColor, float duration);
    // To black over time, and from black back to the picture.
    static void FadeIn(float time);
    static void FadeOut(float time);

    void OnStartFade(Color newColor, float duration);
    Color GetCurrentColor() const { return currentColor; }

    Color currentColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color targetColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color deltaColor{0.0f, 0.0f, 0.0f, 0.0f};

    static inline std::vector<Ref<ZAV_Fade>> instances;
    static inline std::shared_ptr<Material> fadeMaterial;
    static inline int fadeMaterialColorID = -1;
    static void ResetForNewRun()
    {
        instances.clear();
        fadeMaterial.reset();
        fadeMaterialColorID = -1;
    }
    TORVANE_RUN_WIDE_STATE(ZAV_Fade);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPostRender() override;

private:
    void Step(float deltaTime);
    bool WithinOneStep(float deltaTime) const;
};
