// The megaskin-pack reporter: a car's pack starting, finishing and failing its background download become the
// megaskins_delivery_ events, with the download's frame-time statistics when they were sampled. A start and a
// failure are reported once per pack and run; a completion every time. GetDeliveryData adds to an event the
// delivery state of a car's megaskin pack: the silent download's time and status while that pack is being
// downloaded, else -1 and "ZAVRENTI_NONE".
#pragma once

#include <set>
#include <string>

#include "platform/analytics.h"
#include "playerdata/CarID.h"
#include "reporting/analytics/AnalyticsExtension.h"

class MSBundleAnalytics : public AnalyticsExtension {
public:
    ~MSBundleAnalytics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    static void GetDeliveryData(CarID carID, AnalyticsProperties& dictData);
    // Frame times of a sampled download, in seconds.
    struct FrameTimes {
        float mean = 0.0f;
        float stdDeviation = 0.0f;
        float max = 0.0f;
    };
    // The three frame-time keys in microseconds, rounded; a figure that is not finite is sent as 0.
    static void AddFrameTimeKeys(const FrameTimes& times, AnalyticsProperties& dictData);

    void OnMegaskinStartDelivery(std::string bundleName);
    void OnMegaskinCompleteDelivery(std::string bundleName);
    void OnMegaskinErrorDelivery(std::string bundleName);

private:
    // Closes the pack's sampling; with one open, keeps its figures and adds the frame-time keys.
    void CloseSampling(const std::string& bundleName, AnalyticsProperties& dictData);

    std::set<std::string> startedBundles;
    std::set<std::string> erroredBundles;
    FrameTimes fpsStats;
};
