/*
 * Follows megaskin packs through the loader's start, ready and error events, maps each pack name
 * to its car and sends the matching delivery event. A start also opens a frame-time sampling under
 * the pack's name, which completion or failure closes through CloseSampling. The sets of packs
 * already reported live as long as the reporter, so switching it off and on doesn't make it repeat
 * a start or failure. GetDeliveryData stands apart from this flow and reads the loader's current
 * state for one car.
 */
#include "reporting/analytics/MSBundleAnalytics.h"

#include <cmath>

#include "frame/analytics/ManagerAnalytics.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/enum_names.h"
#include "platform/math.h"
#include "world/quality/FPSMeasurement.h"
#include "playerdata/ManagerCarInfo.h"

namespace {
constexpr const char* kMSBundleAnalyticsNone = "ZAVRENTI_NONE";

int MSBundleAnalyticsMicros(float seconds)
{
    // For example 0.0625 s gives 62500. The finite check comes first because an infinity or NaN
    // has no int value to round to.
    const float micros = seconds * 1000000.0f;
    return std::isfinite(micros) ? Mathf::RoundHalfToEven(micros) : 0;
}

// The car keys: the old-version id, the car's member and its catalogue name.
AnalyticsProperties MSBundleAnalyticsCarKeys(CarID carID)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    AnalyticsProperties keys;
    keys.Set("car_id", ManagerCarInfo::CarId_RMK_to_Original_Enum(carID));
    // A car without a known enum name is sent with an empty member name.
    keys.Set("car_id_noconversion", AnalyticsValue::EnumMember(EnumName(carID).value_or("")));
    keys.Set("car_id_name", cars ? cars->GetCarNameByCarID(carID) : std::string());
    return keys;
}
}  // namespace

void MSBundleAnalytics::OnEnable()
{
    // Clears earlier subscriptions, so that enabling twice doesn't double the events.
    OnDisable();
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Add(this, &MSBundleAnalytics::OnMegaskinStartDelivery);
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    // The start event is static, but ready and error belong to the loader object; with no loader
    // yet, only starts are followed until the next OnEnable.
    if (!loader) return;
    loader->OnMSBundleReady.Add(this, &MSBundleAnalytics::OnMegaskinCompleteDelivery);
    loader->OnMSBundleError.Add(this, &MSBundleAnalytics::OnMegaskinErrorDelivery);
}

void MSBundleAnalytics::OnDisable()
{
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Remove(this, &MSBundleAnalytics::OnMegaskinStartDelivery);
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    if (!loader) return;
    loader->OnMSBundleReady.Remove(this, &MSBundleAnalytics::OnMegaskinCompleteDelivery);
    loader->OnMSBundleError.Remove(this, &MSBundleAnalytics::OnMegaskinErrorDelivery);
}

void MSBundleAnalytics::OnMegaskinStartDelivery(std::string bundleName)
{
    const CarID carID = PrefabLibraryManager::CarLibrary().GetCarIdFromMSBundleName(bundleName);
    // The car check stands before the insert, so a name that belongs to no car is never recorded
    // as started. The insert's second is false for a pack already in the set, which ends the
    // repeat here.
    if (carID == CarID::none || !startedBundles.insert(bundleName).second) return;
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::megaskins_delivery_start, MSBundleAnalyticsCarKeys(carID));
    // Sampling opens only on a reported start, under the same name that CloseSampling later passes
    // to StopSampling.
    if (FPSMeasurement* sampler = FPSMeasurement::instance()) sampler->StartSampling(bundleName);
}

void MSBundleAnalytics::OnMegaskinCompleteDelivery(std::string bundleName)
{
    const CarID carID = PrefabLibraryManager::CarLibrary().GetCarIdFromMSBundleName(bundleName);
    if (carID == CarID::none) return;
    AnalyticsProperties event = MSBundleAnalyticsCarKeys(carID);
    // Seconds to whole milliseconds: 2.5 becomes 2500.
    event.Set("delivery_time", Mathf::RoundHalfToEven(DeliveryLoader::lastSilentDownloadTime * 1000.0f));
    // Must run before the event is moved into the call below, since it adds keys to it.
    CloseSampling(bundleName, event);
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::megaskins_delivery_complete, std::move(event));
}

void MSBundleAnalytics::OnMegaskinErrorDelivery(std::string bundleName)
{
    const CarID carID = PrefabLibraryManager::CarLibrary().GetCarIdFromMSBundleName(bundleName);
    // A repeated failure returns before CloseSampling, so only the first one closes the pack's
    // sampling.
    if (carID == CarID::none || !erroredBundles.insert(bundleName).second) return;
    AnalyticsProperties event = MSBundleAnalyticsCarKeys(carID);
    CloseSampling(bundleName, event);
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::megaskins_delivery_error, std::move(event));
}

void MSBundleAnalytics::CloseSampling(const std::string& bundleName, AnalyticsProperties& dictData)
{
    FPSMeasurement* sampler = FPSMeasurement::instance();
    FPSMeasurement::FpsStats stats;
    // With no sampler, or when StopSampling reports false, the event goes out without the three
    // frame-time keys and fpsStats keeps its earlier figures.
    if (!sampler || !sampler->StopSampling(bundleName, stats)) return;
    fpsStats = FrameTimes{stats.mean, stats.stdDeviation, stats.max};
    AddFrameTimeKeys(fpsStats, dictData);
}

void MSBundleAnalytics::AddFrameTimeKeys(const FrameTimes& times, AnalyticsProperties& dictData)
{
    dictData.Set("tpf_delivering_avr", MSBundleAnalyticsMicros(times.mean));
    dictData.Set("tpf_delivering_dev", MSBundleAnalyticsMicros(times.stdDeviation));
    dictData.Set("tpf_delivering_max", MSBundleAnalyticsMicros(times.max));
}

void MSBundleAnalytics::GetDeliveryData(CarID carID, AnalyticsProperties& dictData)
{
    const std::string pack = PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(carID);
    const ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    // All conditions must hold: the car has a pack, it isn't ready yet, and the loader is
    // downloading this very pack. Another pack's download therefore counts as not downloading for
    // this car.
    const bool downloading = !pack.empty() && !ManagerMegaskinsLoader::IsMegaskinBundleReady(pack) && loader &&
                             loader->IsDownloading() && loader->CurrentPendingMS() == pack;
    dictData.Set("delivery_time", downloading ? DeliveryLoader::silentDownloadTime : -1.0f);
    dictData.Set("delivery_bundle_status",
                 downloading ? DeliveryLoader::silentDownloadBundleStatus : std::string(kMSBundleAnalyticsNone));
}
