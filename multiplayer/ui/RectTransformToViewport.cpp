#include "multiplayer/ui/RectTransformToViewport.h"

#include "frontend/menu/MainMenuLogic.h"
#include "multiplayer/hud/NormalizedScreenRect.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/rendering.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus.h"

void RectTransformToViewport::Start()
{
    for (const CarFov& entry : overrideCamFovs) overrideCamFovsDict[entry.carID] = entry.fov;
    overrideCamFovs.clear();
}

void RectTransformToViewport::OnEnable()
{
    UINavigationManager::PopUpShowed.Remove(this, &RectTransformToViewport::OnPopUpShowed);
    UINavigationManager::PopUpShowed.Add(this, &RectTransformToViewport::OnPopUpShowed);
    UINavigationManager::PopUpHidden.Remove(this, &RectTransformToViewport::OnPopUpHidden);
    UINavigationManager::PopUpHidden.Add(this, &RectTransformToViewport::OnPopUpHidden);
}

void RectTransformToViewport::OnDisable()
{
    UINavigationManager::PopUpShowed.Remove(this, &RectTransformToViewport::OnPopUpShowed);
    UINavigationManager::PopUpHidden.Remove(this, &RectTransformToViewport::OnPopUpHidden);
}

void RectTransformToViewport::Show()
{
    if (Camera* view = camera.get()) view->SetEnabled(true);
}

void RectTransformToViewport::UnShow()
{
    if (Camera* view = camera.get()) view->SetEnabled(false);
}

float RectTransformToViewport::FovOfSelectedCar() const
{
    const MainMenuLogic* menu = MainMenuLogic::instance();
    const CarStatus* car = menu ? menu->currentSelectedCar() : nullptr;
    if (!car) return defaultAccessCamFov;
    const auto found = overrideCamFovsDict.find(car->carID);
    return found == overrideCamFovsDict.end() ? defaultAccessCamFov : found->second;
}

void RectTransformToViewport::OnPopUpShowed(NavPopUp* popup)
{
    if (!dynamic_cast<UIMultiplayerAccess*>(popup)) return;
    Camera* view = camera.get();
    if (!view) return;
    view->SetEnabled(true);
    view->SetFieldOfView(FovOfSelectedCar());
    const RenderWorld* world = RenderWorld::Of(engine());
    const RectTransform* frame = rect.get();
    if (!world || !frame) return;
    const UINavigationManager* navigation = UINavigationManager::instance();
    view->SetRect(NormalizedScreenRect(*frame, navigation ? navigation->GetCanvasCamera() : nullptr, world->screen()));
}

void RectTransformToViewport::OnPopUpHidden(NavPopUp* popup)
{
    if (dynamic_cast<UIMultiplayerAccess*>(popup)) UnShow();
}
