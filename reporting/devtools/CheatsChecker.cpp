/*
 * Waits for the post-consent start-up before offering any cheats. OnEnable subscribes to its
 * event, and Start covers the case where the event has already passed. Both ways lead to
 * OnMainMenuLogicReady, which tests the build and the features.
 */
#include "reporting/devtools/CheatsChecker.h"

#include <iterator>

#include "frame/BuildFlavour.h"
#include "frame/InitializationController.h"
#include "frame/ManagerDebug.h"
#include "frame/TimeDataInfo.h"
#include "frontend/menu/UICheats.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "playerdata/CarID.h"
#include "reporting/devtools/DebugTopUps.h"

void CheatsChecker::OnEnable()
{
    InitializationController::PostCoppaServicesInitialized.Add(this, &CheatsChecker::OnMainMenuLogicReady);
}

void CheatsChecker::OnDisable()
{
    InitializationController::PostCoppaServicesInitialized.Remove(this, &CheatsChecker::OnMainMenuLogicReady);
}

// A scene loaded after the post-consent start-up has missed its event: it acts at once.
void CheatsChecker::Start()
{
    const InitializationController* controller = InitializationController::instance();
    if (controller && controller->postCoppaFinished()) OnMainMenuLogicReady();
}

void CheatsChecker::OnMainMenuLogicReady()
{
    // From here on the event cannot bring a second button or unlock, unless the component is
    // enabled again.
    InitializationController::PostCoppaServicesInitialized.Remove(this, &CheatsChecker::OnMainMenuLogicReady);
    if (!IsDeveloperBuild()) return;
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::Coches) || forceCheats) engine().Instantiate("CheatsButton");
    const bool unlock = ManagerDebug::IsDebugModuleActived(DebugFeatures::FullUnlock) || forceCheats;
    if (TimeDataInfo::firstSession && unlock) UnlockCarsAndMoney();
}

void CheatsChecker::UnlockCarsAndMoney()
{
    DebugTopUps::AddMeters(1000000.0);
    // The loop takes ids from 0 to the name count less one, so it relies on CarID values without
    // gaps: three names claim 0, 1 and 2.
    const int names = static_cast<int>(std::size(EnumNames<CarID>::kNames));
    for (int id = 0; id < names; ++id) UICheats::ClaimCar(static_cast<CarID>(id));
    DebugTopUps::AddSoftCurrency(99999);
}
