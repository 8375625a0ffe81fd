/*
 * Finds the screen or manager behind each hand-off and passes the car to it. When a lookup on the
 * way to the workshop or the drive gives nothing, the call quietly does nothing.
 */
#include "frontend/garage/GarageHandOffs.h"

#include <string>

#include "customization/workshop/UIWorkshopNew.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINavigationManager.h"

namespace GarageHandOffs {
namespace {
constexpr const char* kWorkshopScreen = "UIWorkshopNew";
}  // namespace

// Both the display car and the workshop are looked up before SetSelectedCar, so a failed call
// leaves the workshop on the car it had.
UIWorkshopNew* WorkshopOn(CarID car)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    MainMenuLogic* menu = MainMenuLogic::instance();
    GarageDummiesReferences* dummies = menu ? menu->garageDummies.get() : nullptr;
    CarStatus* display = dummies ? dummies->GetCarStatusByID(car) : nullptr;
    auto* workshop = navigation ? dynamic_cast<UIWorkshopNew*>(navigation->GetScreen(kWorkshopScreen)) : nullptr;
    if (!display || !workshop) return nullptr;
    workshop->SetSelectedCar(display);
    return workshop;
}

void OpenWorkshop(CarID car)
{
    // The navigation manager needs no check of its own: WorkshopOn returns a screen only when that
    // manager exists.
    if (WorkshopOn(car)) UINavigationManager::instance()->ShowScreen(kWorkshopScreen);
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
