// The scene's colour grading and vignette: owns the global table "_LUT" (keyword "ZAV_LUT") and the vignette
// values "_VigInt", "_VigSurface", "_VigColor" (keyword "ZAV_VIG"), each on only where the profile allows it;
// otherwise the neutral table stands in and the vignette's surface is 0.
#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/component.h"

class Texture2D;

class ZAV_LUT : public Component {
public:
    void OnPerformanceProfileChanged();
    void SetupLUT();
    void SetUpNewLUT(std::shared_ptr<Texture2D> newLUT);
    void ResetLUT();

    std::shared_ptr<Texture2D> currentLutTexture;
    std::shared_ptr<Texture2D> lutTexture;
    std::shared_ptr<Texture2D> lutNeutralTexture;
    bool LUT_Enabled = false;
    float intenstiy = 15.0f;
    float surface = 0.2f;
    Color vigColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool Vignette_Enabled = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
