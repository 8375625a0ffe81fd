/*
 * Drives the page's count label, buttons and back handling, with canClose telling whether the
 * camera part still holds the page. The configure steps fill the label, hide the entry and bind
 * the buttons. The start notice clears canClose, and either the end notice or
 * ShowCustomizationEntry sets it again. Both buttons finish through the celebration that was
 * stored before the page was shown.
 */
#include "customization/workshop/UICameraCarPurchase.h"

#include "customization/workshop/UICarPurchaseAnimation.h"
#include "frontend/garage/CameraCarPurchase.h"
#include "frontend/garage/GarageHandOffs.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/car/CarStatus.h"

void UICameraCarPurchase::ConfigureScreen(SetUpCallback callback)
{
    NavScreen::ConfigureScreen(std::move(callback));
    Text* label = totalCarsLabel.get();
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!label || !cars) return;
    // Works on a copy, so countFormat keeps its placeholders for the next call. With 3 cars of 40,
    // {0}/{1} becomes 3/40; only the first of each placeholder is replaced, and an absent one is
    // skipped.
    std::string text = countFormat;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(cars->GetNumOfCarsUnlockeds()));
    if (const auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(cars->GetTotalNumOfFreeRoamCars()));
    label->SetText(text);
}

void UICameraCarPurchase::ConfigurePreShow(ScreenCallback callback)
{
    NavScreen::ConfigurePreShow(std::move(callback));
    if (CameraCarPurchase* celebration = CameraCarPurchase::instance()) cameraCarPurchase = *celebration;
    // Stays hidden until ShowCustomizationEntry switches it on.
    if (GameObject* entry = customizationEntry.get()) entry->SetActive(false);
    if (UICarPurchaseAnimation* animation = animationController.get()) animation->Prepare();
}

void UICameraCarPurchase::ConfigurePostShow(ScreenCallback callback)
{
    // Removing first keeps one handler per button even if the page is shown twice without a hide
    // in between.
    UnbindButtons();
    if (Button* customise = btnCustomize.get()) customise->onClick.Add(this, &UICameraCarPurchase::OnClickCustomization);
    if (Button* later = btnClaim.get()) later->onClick.Add(this, &UICameraCarPurchase::OnClickLater);
    NavScreen::ConfigurePostShow(std::move(callback));
    // Lifts the block that CanCloseScreen sets after a skipped camera part.
    SetbackButtonAllowed(true);
}

void UICameraCarPurchase::ConfigurePreHide(ScreenCallback callback)
{
    UnbindButtons();
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UICameraCarPurchase::UnbindButtons()
{
    if (Button* customise = btnCustomize.get()) customise->onClick.Remove(this, &UICameraCarPurchase::OnClickCustomization);
    if (Button* later = btnClaim.get()) later->onClick.Remove(this, &UICameraCarPurchase::OnClickLater);
}

// During the camera part back ends the animation early and the page stays; further back presses are ignored
// until the page is shown again.
bool UICameraCarPurchase::CanCloseScreen()
{
    if (canClose) return true;
    CameraCarPurchase::ForceStopAnimation();
    SetbackButtonAllowed(false);
    return false;
}

// The store-rating ask comes with the promotional popups; until then the collection animation starts at once.
void UICameraCarPurchase::ShowCustomizationEntry()
{
    if (GarageCamera* camera = GarageCamera::instance()) {
        camera->TweenTo(GarageCamera::Placement::Garage_purchase, Vector3::zero(), nullptr);
    }
    if (GameObject* entry = customizationEntry.get()) entry->SetActive(true);
    OnPopupClosed();
    // From here a back press closes the page, because CanCloseScreen returns true at its first
    // test.
    canClose = true;
}

void UICameraCarPurchase::OnPopupClosed()
{
    if (UICarPurchaseAnimation* animation = animationController.get()) animation->LaunchAnimations();
}

void UICameraCarPurchase::SkipCameraPurchase()
{
    CameraCarPurchase::ForceStopAnimation();
}

void UICameraCarPurchase::OnClickCustomization()
{
    const MainMenuLogic* menu = MainMenuLogic::instance();
    const CarStatus* car = menu ? menu->currentSelectedCar() : nullptr;
    // With no selected car the workshop step is skipped, but the celebration is still finished.
    if (car) {
        GarageHandOffs::ReportCustomizationEnter(car->carID, "car_unlocked");
        GarageHandOffs::OpenWorkshop(car->carID);
    }
    if (CameraCarPurchase* celebration = cameraCarPurchase.get()) celebration->FinishCameraCarPurchase(false);
}

void UICameraCarPurchase::OnClickLater()
{
    // Passes true where the customise button passes false, which is how the celebration can tell
    // the two exits apart.
    if (CameraCarPurchase* celebration = cameraCarPurchase.get()) celebration->FinishCameraCarPurchase(true);
}
