/*
 * Runs one tab button: it wires the tap, shows a mark when the selected car has new items of the
 * button's kind, and sends a tap to the tabs controller first and then to the event shared by the
 * tab buttons. Setup hands over the controller; until then a tap only raises the event.
 */
#include "customization/workshop/UITabButton.h"

#include "customization/workshop/UIWorkshopTabs.h"
#include "frontend/menu/MainMenuLogic.h"
#include "playerdata/ManagerNewItems.h"
#include "vehicle/car/CarStatus.h"

using Customization::CustomizationModule;

void UITabButton::Awake()
{
    // The flag lets the handler be added once at most, so one tap runs OnClick once.
    if (button && !clickWired) {
        button->onClick.Add(this, &UITabButton::OnClick);
        clickWired = true;
    }
}

void UITabButton::Setup(UIWorkshopTabs* tabs, bool enable)
{
    // The mark is hidden first because the update below returns early without a menu, a car or the
    // new items manager, and an old mark would otherwise stay.
    if (newContentWarning) newContentWarning->SetActive(false);
    UpdateWarningNewContent();
    tabsController = tabs;
    if (gameObject().activeSelf() != enable) gameObject().SetActive(enable);
}

void UITabButton::UpdateWarningNewContent()
{
    const MainMenuLogic* menu = MainMenuLogic::instance();
    const CarStatus* car = menu ? menu->currentSelectedCar() : nullptr;
    const ManagerNewItems* items = ManagerNewItems::instance();
    if (!newContentWarning || !car || !items) return;
    bool isNew = false;
    switch (module) {
    case CustomizationModule::BODY_COLOR: isNew = items->CheckNewColorForCar(car->carID); break;
    case CustomizationModule::WHEEL: isNew = items->CheckNewWheelForCar(car->carID); break;
    case CustomizationModule::WHEEL_COLOR: isNew = items->CheckNewWheelColorForCar(car->carID); break;
    case CustomizationModule::SKIN: isNew = items->CheckNewSkinForCar(car->carID); break;
    case CustomizationModule::TIRE_SMOKE: isNew = items->CheckNewTireSmokeForCar(car->carID); break;
    case CustomizationModule::GLASS_WINDOW_TINT: isNew = items->CheckNewGlassTintForCar(car->carID); break;
    case CustomizationModule::NEON: isNew = items->CheckNewNeonForCar(car->carID); break;
    case CustomizationModule::CALIPER: isNew = items->CheckNewCaliperForCar(car->carID); break;
    // A kind without a check leaves the mark as it is, which after Setup means hidden.
    default: return;
    }
    newContentWarning->SetActive(isNew);
}

void UITabButton::OnClick()
{
    if (tabsController) tabsController->OnTabClicked(module);
    onPressedButton.Raise(module);
}

void UITabButton::SetTabActive()
{
    if (onActiveVeil) onActiveVeil->SetActive(true);
    if (button) button->SetInteractable(false);
}

void UITabButton::SetTabInactive()
{
    if (onActiveVeil) onActiveVeil->SetActive(false);
    if (button) button->SetInteractable(true);
}
