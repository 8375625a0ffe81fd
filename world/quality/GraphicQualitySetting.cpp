/*
 * Matches the device's memory and clock figures against a list of tiers. DetecDeviceTier reads the
 * device and then rates it; RateTier alone works on the fields as they stand. Video memory is not
 * read here, so its field keeps the value it already has.
 */
#include "world/quality/GraphicQualitySetting.h"

#include "platform/device.h"
#include "platform/rendering.h"
#include "platform/screen.h"

void GraphicQualitySetting::ReadDevice()
{
    if (const RenderWorld* world = RenderWorld::Of(engine())) {
        screenWidth = static_cast<float>(world->screen().width());
        screenHeight = static_cast<float>(world->screen().height());
    }
    processorFrecuency = Device::ProcessorFrequencyMHz();
    systemMemorySize = Device::SystemMemoryMB();
}

void GraphicQualitySetting::DetecDeviceTier()
{
    ReadDevice();
    RateTier();
}

void GraphicQualitySetting::RateTier()
{
    // The first tier is the fallback when no minima are met.
    if (!Settings.empty()) currentGraphicSettings = Settings.front();
    if (systemMemorySize < 50 || graphicsMemoriSize < 50 || processorFrecuency < 50) {
        graphicsQuality = GraphicsQuality::unknown;
    }
    // Searched from the end, so the list must run from weakest to strongest for the best match to
    // win.
    for (int i = static_cast<int>(Settings.size()) - 1; i >= 0; --i) {
        const QualitySettingsTier& tier = Settings[static_cast<std::size_t>(i)];
        if (systemMemorySize < tier.minimumSystemMemory || graphicsMemoriSize < tier.minimumgraphicsMemoriSize ||
            processorFrecuency < tier.minimumprocessorFrecuency) {
            continue;
        }
        currentGraphicSettings = tier;
        SetTierForAnalytics(i);
        return;
    }
}

void GraphicQualitySetting::SetTierForAnalytics(int index)
{
    // Shifted by one because 0 is unknown: index 0 becomes ultra_low, index 4 ultra_high.
    graphicsQuality = index >= 0 && index <= 4 ? static_cast<GraphicsQuality>(index + 1) : GraphicsQuality::unknown;
}
