/*
 * Reacts to the navigation manager's popup events and, for the online entry popup, turns the
 * camera on, picks its field of view, restores its pose and fits its rectangle to the frame. Start
 * has to run before the first such event, because it captures the pose and fills the map the
 * handler reads. The render target is made when first needed and kept for later showings.
 */
#include "multiplayer/ui/RectTransformToViewport.h"

#include "frontend/menu/MainMenuLogic.h"
#include "multiplayer/hud/NormalizedScreenRect.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/render_texture.h"
#include "platform/rendering.h"
#include "platform/screen.h"
#include "platform/ui_graphics.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus.h"

void RectTransformToViewport::Start()
{
    // A car listed twice keeps the value of its last entry.
    for (const CarFov& entry : overrideCamFovs) overrideCamFovsDict[entry.carID] = entry.fov;
    overrideCamFovs.clear();
    // The pose is authored in the garage's space; the popup's page moves and scales with the interface.
    spotPosition = transform().localPosition();
    spotRotation = transform().localRotation();
}

void RectTransformToViewport::OnEnable()
{
    // Removing before adding keeps one subscription per handler, even if enabling runs twice with
    // no disable between.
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
    // Until a popup has been fitted there is no target, so the picture stays off.
    if (RawImage* shown = picture.get(); shown && target) shown->SetEnabled(true);
}

void RectTransformToViewport::UnShow()
{
    if (Camera* view = camera.get()) view->SetEnabled(false);
    if (RawImage* shown = picture.get()) shown->SetEnabled(false);
}

// The interface draws over every camera, so the camera draws into a target of the screen's size and the frame's
// picture shows the camera's rectangle of it.
void RectTransformToViewport::ShowInPicture(Camera& view, int width, int height)
{
    RawImage* shown = picture.get();
    if (!shown || width <= 0 || height <= 0) return;
    // The target is reused while the screen size holds and replaced when it changes, for example
    // from 1920x1080 to 1080x1920.
    if (!target || target->width() != width || target->height() != height) {
        target = std::make_shared<RenderTexture>(width, height, 24);
        target->SetName(gameObject().name() + "_Target");
    }
    view.SetTargetTexture(target);
    shown->SetTexture(target);
    // The camera fills only its own rectangle of the target, so the same rectangle as texture
    // coordinates cuts out that part: x 0.5 with width 0.25 shows the quarter that begins at the
    // middle. The caller must therefore set the camera's rectangle first.
    shown->SetUvRect(view.rect());
    shown->SetEnabled(true);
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
    // The cast also fails for a null popup.
    if (!dynamic_cast<UIMultiplayerAccess*>(popup)) return;
    Camera* view = camera.get();
    if (!view) return;
    view->SetEnabled(true);
    view->SetFieldOfView(FovOfSelectedCar());
    view->transform().SetPositionAndRotation(spotPosition, spotRotation);
    const RenderWorld* world = RenderWorld::Of(engine());
    const RectTransform* frame = rect.get();
    if (!world || !frame) return;
    const UINavigationManager* navigation = UINavigationManager::instance();
    view->SetRect(NormalizedScreenRect(*frame, navigation ? navigation->GetCanvasCamera() : nullptr, world->screen()));
    ShowInPicture(*view, world->screen().width(), world->screen().height());
}

void RectTransformToViewport::OnPopUpHidden(NavPopUp* popup)
{
    if (dynamic_cast<UIMultiplayerAccess*>(popup)) UnShow();
}
