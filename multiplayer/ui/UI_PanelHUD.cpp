#include "multiplayer/ui/UI_PanelHUD.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

void UI_PanelHUD::Awake()
{
    NavScreen::Awake();
    instance = this;
}

void UI_PanelHUD::OnDestroy()
{
    if (instance.get() == this) instance = nullptr;
    NavScreen::OnDestroy();
}

void UI_PanelHUD::RespawnButtonPressed()
{
    RespawnRequested.Raise();
}

void UI_PanelHUD::LightButtonPressed()
{
    selectedCarLightMode = static_cast<CarLightsMode>((static_cast<int>(selectedCarLightMode) + 1) % 3);
    if (carInput) carInput->SetCarLightsMode(selectedCarLightMode);
}

void UI_PanelHUD::TCButtonPressed()
{
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (!logic || !logic->currentVehicleController) return;
    auto* custom = dynamic_cast<Tarmic::ZAV_VehicleControllerCustom*>(logic->currentVehicleController.get());
    if (!custom) return;
    custom->Set_TractionControl(!custom->tractionControl);
    tractionControlShown = custom->tractionControl;
}

void UI_PanelHUD::GoToPause()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    PauseRequested.Raise();
}
