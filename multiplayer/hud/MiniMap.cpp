/*
 * Carries the minimap camera along with a target and switches it with the online HUD. Start finds
 * the camera and the frame, and the frame's RePosition fits the camera's viewport to it.
 * Afterwards the screen events turn the camera on and off, while LateUpdate moves the rig whether
 * or not the camera draws.
 */
#include "multiplayer/hud/MiniMap.h"

#include "multiplayer/hud/RectTransformMiniMap.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/transform.h"
#include "ui/navigation/UINavigationManager.h"

void MiniMap::Start()
{
    cam = GetComponentInChildren<Camera>(true);
    FindFrame();
    if (RectTransformMiniMap* frame = rect.get()) frame->RePosition(cam.get(), nullptr);
    // The rig is made before the online HUD first shows; its camera waits for it.
    if (Camera* camera = cam.get()) camera->SetEnabled(OnlineHudShown());
}

bool MiniMap::OnlineHudShown()
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    // False without a manager, without a current screen, or when that screen is of another type.
    return navigation && dynamic_cast<UI_PanelHUD*>(navigation->GetCurrentScreen());
}

void MiniMap::OnEnable()
{
    UINavigationManager::ScreenShowed.Add(this, &MiniMap::OnScreenShowed);
    UINavigationManager::ScreenHidden.Add(this, &MiniMap::OnScreenHidden);
}

void MiniMap::OnDisable()
{
    UINavigationManager::ScreenShowed.Remove(this, &MiniMap::OnScreenShowed);
    UINavigationManager::ScreenHidden.Remove(this, &MiniMap::OnScreenHidden);
}

void MiniMap::LateUpdate()
{
    Follow();
}

void MiniMap::Follow()
{
    const GameObject* followed = target.get();
    if (!followed) return;
    const Transform& car = followed->transform();
    // Flattening the heading keeps the rig level when the car pitches or rolls.
    const Vector3 heading = Vector3::ProjectOnPlane(car.forward(), Vector3::up());
    transform().SetPositionAndRotation(car.position() + Vector3::up() * kHeight,
                                       Quaternion::LookRotation(heading, Vector3::up()));
}

void MiniMap::FindFrame()
{
    // Searches the scene only while no frame is held, so a frame missing at Start can still be
    // picked up later.
    if (!rect) rect = engine().FindObjectOfType<RectTransformMiniMap>();
}

void MiniMap::OnScreenShowed(NavScreen* screen)
{
    Camera* camera = cam.get();
    if (!dynamic_cast<UI_PanelHUD*>(screen) || !camera) return;
    camera->SetEnabled(true);
    FindFrame();
    // Fitted again on each showing, so the viewport matches the frame's present place and size.
    if (RectTransformMiniMap* frame = rect.get()) frame->RePosition(camera, nullptr);
}

void MiniMap::OnScreenHidden(NavScreen* screen)
{
    // Other screens closing must not switch the minimap off.
    if (!dynamic_cast<UI_PanelHUD*>(screen)) return;
    if (Camera* camera = cam.get()) camera->SetEnabled(false);
}
