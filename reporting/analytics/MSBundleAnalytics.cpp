#include "reporting/analytics/MSBundleAnalytics.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "playerdata/ManagerCarInfo.h"

void MSBundleAnalytics::GetDeliveryData(CarID carID, AnalyticsProperties& dictData)
{
    const std::string pack = ManagerCarInfo::CarId_RMK_to_Original_Enum(carID);
    const bool downloading = !pack.empty() && DeliveryLoader::silentDownloadBundle.find(pack) != std::string::npos &&
                             DeliveryLoader::silentDownloadProgress < 1.0f;
    dictData.Set("delivery_time", downloading ? DeliveryLoader::silentDownloadProgress : -1.0f);
    dictData.Set("delivery_bundle_status",
                 downloading ? DeliveryLoader::GetDownloadStatus() : std::string("ZAVRENTI_NONE"));
}
