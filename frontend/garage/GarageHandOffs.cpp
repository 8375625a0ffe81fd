#include "frontend/garage/GarageHandOffs.h"

#include <string>

#include "frame/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINavigationManager.h"

namespace GarageHandOffs {
void OpenWorkshop(CarID)
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen("UIWorkshopNew");
}

void BackToGame()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadActionPhase();
}

void ReportCustomizationEnter(CarID car, std::string_view placement)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::enter_customization,
                                       {{"car_id", ManagerCarInfo::CarId_RMK_to_Original_Enum(car)},
                                        {"placement", std::string(placement)}});
}
}  // namespace GarageHandOffs
