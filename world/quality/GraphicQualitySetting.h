// Rates the device into a hardware tier from its system memory, video memory and processor clock. No game flow
// runs it; a scene may.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/run_wide_state.h"

struct QualitySettingsTier {
    std::string name;
    int qualityTier = 0;
    int minimumSystemMemory = 0;         // MB
    int minimumgraphicsMemoriSize = 0;   // MB
    int minimumprocessorFrecuency = 0;   // MHz
};

class GraphicQualitySetting : public Component {
public:
    enum class GraphicsQuality { unknown = 0, ultra_low = 1, low = 2, medium = 3, high = 4, ultra_high = 5 };

    void Init() { DetecDeviceTier(); }
    void DetecDeviceTier();
    // The tier from the fact fields as they stand: the last tier whose three minima the device meets.
    void RateTier();
    static void SetTierForAnalytics(int index);

    static void ResetForNewRun() { graphicsQuality = GraphicsQuality::unknown; }
    TORVANE_RUN_WIDE_STATE(GraphicQualitySetting);

    // The device's facts as last read; video memory is unknown (-1) where the platform does not report it.
    int graphicsMemoriSize = -1;
    int processorFrecuency = -1;
    int systemMemorySize = -1;
    float screenHeight = 0.0f;
    float screenWidth = 0.0f;
    std::vector<QualitySettingsTier> Settings = std::vector<QualitySettingsTier>(3);
    QualitySettingsTier currentGraphicSettings;

    static inline GraphicsQuality graphicsQuality = GraphicsQuality::unknown;

private:
    void ReadDevice();
};
