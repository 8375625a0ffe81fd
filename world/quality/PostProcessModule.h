// Post-processing of a graphics profile: what the colour-grading component may switch on. Without that component
// in the scene nothing would switch the grading keywords back off, so applying the profile does.
#pragma once

#include "world/quality/ProfileModule.h"

class PostProcessModule : public ProfileModule {
public:
    static constexpr const char* kLutKeyword = "ZAV_LUT";
    static constexpr const char* kVignetteKeyword = "ZAV_VIG";

    void Apply() override;
    void EditorApply() { Apply(); }

    bool postProcessEnabled = false;
    bool ZAV_LUT_Enabled = false;
    bool ZAV_Vignette_Enabled = false;
};
