/*
 * Draws a mission's title, icon and state on a billboard and turns and scales it by the car's
 * position. Awake puts the content under a helper object, ConfigureEntryPointVisuals fills it from
 * the mission template, and Update poses both each frame once a car is known. The entry point's
 * inside and outside events set a flag that Update combines with the scale to decide visibility.
 * Enabling subscribes to the events and disabling undoes it, so entryPoint must be found in Awake
 * first.
 */
#include "tutorial/missions/MissionEntryPointVisualCanvas.h"

#include "actionphase/challenges/BillboardScaling.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/LocalizationManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/shader_properties.h"
#include "platform/transform.h"
#include "tutorial/missions/MissionEntryPointTrigger.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"

namespace {

void SetActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* target = object.get()) target->SetActive(active);
}

void SetActive(const Ref<Image>& image, bool active)
{
    if (Image* target = image.get()) target->gameObject().SetActive(active);
}
}  // namespace

// The content moves under "MimicRef", which takes its pose and scale, so both turn and scale as one.
void MissionEntryPointVisualCanvas::Awake()
{
    entryPoint = GetComponentInParent<MissionEntryPointTrigger>();
    // The limits are squared once here, so Update can work with squared distances and needs no
    // root: 8 becomes 64 and 90 becomes 8100.
    sqrMinDistance = minPlayerDistance * minPlayerDistance;
    sqrMaxDistance = maxPlayerDistance * maxPlayerDistance;
    GameObject* content = CanvasContent.get();
    if (!content) return;
    GameObject& mimic = engine().CreateGameObject("MimicRef", transform());
    // The pose and scale are copied before the content changes parent, so the helper already
    // matches it when it becomes the parent.
    mimic.transform().SetPositionAndRotation(content->transform().position(), content->transform().rotation());
    mimic.transform().SetLocalScale(content->transform().localScale());
    content->transform().SetParent(&mimic.transform(), true);
    MimicRef = mimic;
}

// Reads the mission from its template, so it works while no mission is running. Without a
// controller or a mission at that index the billboard keeps its earlier look.
void MissionEntryPointVisualCanvas::ConfigureEntryPointVisuals(int missionIndex, MeshRenderer* rend)
{
    const TutorialMissionsSceneController* controller = TutorialMissionsSceneController::instance();
    const ZUNO::FTUE::Mission* mission = controller ? controller->GetMissionAtIndex(missionIndex) : nullptr;
    if (!mission) return;
    missionData = mission->data;
    missionCompleted = mission->GetMissionState() == MissionState::State::Complete;
    if (Text* label = text.get()) {
        label->SetText("<size=66%>" + LocalizationManager::TextOf(missionTitleKey) + "</size><line-height=105%><br></line-height>" +
                       LocalizationManager::TextOf(missionData.missionNameKey));
    }
    // A null renderer keeps the one remembered from an earlier call.
    if (rend) entryPointRenderer = *rend;
    if (MeshRenderer* mark = entryPointRenderer.get()) {
        // A property block tints this renderer alone and leaves the material it may share with
        // others unchanged.
        MaterialPropertyBlock block;
        block.SetColor(PropertyToID("_Color"), missionCompleted ? completedColor : notCompletedColor);
        mark->SetPropertyBlock(block);
    }
    SetActive(missionIcon, !missionCompleted);
    SetActive(completedIcon, missionCompleted);
    // A completed mission shows the completed mark in place of the icon, so no sprite has to be
    // chosen.
    if (missionCompleted || !missionIcon) return;
    using ZUNO::FTUE::MissionType;
    // Exploration and Speed are tested by name; any other kind falls to the destruction icon.
    const std::shared_ptr<Sprite> icon = missionData.missionType == MissionType::Exploration ? explorationIcon
                                         : missionData.missionType == MissionType::Speed     ? speedIcon
                                                                                             : destructionIcion;
    if (icon) missionIcon->SetSprite(icon);
}

// Serves as a one-time handler: it unsubscribes itself, ignores the argument and takes the car
// from the driver.
void MissionEntryPointVisualCanvas::UpdatePlayerCar(ZAV_CarInput*)
{
    ActionPhaseLogic::NewCarInput.Remove(this, &MissionEntryPointVisualCanvas::UpdatePlayerCar);
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (driver && driver->PlayerCar) player = driver->PlayerCar;
}

void MissionEntryPointVisualCanvas::OnEnable()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // The car may already be there when the billboard is enabled; only otherwise does it wait for
    // the event.
    if (driver && driver->PlayerCar) {
        player = driver->PlayerCar;
    } else {
        ActionPhaseLogic::NewCarInput.Remove(this, &MissionEntryPointVisualCanvas::UpdatePlayerCar);
        ActionPhaseLogic::NewCarInput.Add(this, &MissionEntryPointVisualCanvas::UpdatePlayerCar);
    }
    if (MissionEntryPointTrigger* trigger = entryPoint.get()) {
        // Each handler is removed before it is added, so repeated enabling leaves it subscribed
        // once.
        trigger->OnInsideEntryPoint.Remove(this, &MissionEntryPointVisualCanvas::DisableVisuals);
        trigger->OnInsideEntryPoint.Add(this, &MissionEntryPointVisualCanvas::DisableVisuals);
        trigger->OnOutsideEntryPoint.Remove(this, &MissionEntryPointVisualCanvas::EnableVisuals);
        trigger->OnOutsideEntryPoint.Add(this, &MissionEntryPointVisualCanvas::EnableVisuals);
    }
    // A car's stay inside is not remembered across disabling; distance decides visibility again.
    UpdateCanvasOnDistance = true;
}

void MissionEntryPointVisualCanvas::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &MissionEntryPointVisualCanvas::UpdatePlayerCar);
    if (MissionEntryPointTrigger* trigger = entryPoint.get()) {
        trigger->OnInsideEntryPoint.Remove(this, &MissionEntryPointVisualCanvas::DisableVisuals);
        trigger->OnOutsideEntryPoint.Remove(this, &MissionEntryPointVisualCanvas::EnableVisuals);
    }
}

void MissionEntryPointVisualCanvas::OnDestroy()
{
    if (GameObject* content = CanvasContent.get()) engine().Destroy(*content);
    if (GameObject* mimic = MimicRef.get()) engine().Destroy(*mimic);
}

void MissionEntryPointVisualCanvas::DisableVisuals()
{
    // Update goes on running while the content is hidden, so without this flag the next frame
    // would show it again.
    UpdateCanvasOnDistance = false;
    SetContentActive(false);
}

void MissionEntryPointVisualCanvas::EnableVisuals()
{
    UpdateCanvasOnDistance = true;
    SetContentActive(true);
}

void MissionEntryPointVisualCanvas::SetContentActive(bool active)
{
    // The helper is the content's parent, so both are switched together. This component sits above
    // them and keeps updating while they are off.
    SetActive(CanvasContent, active);
    SetActive(MimicRef, active);
}

void MissionEntryPointVisualCanvas::Update()
{
    const GameObject* car = player.get();
    GameObject* content = CanvasContent.get();
    GameObject* mimic = MimicRef.get();
    if (!car || !content || !mimic) return;
    const Vector3 at = content->transform().position();
    Vector3 away = at - car->transform().position();
    // The distance is taken before the height is dropped: a car 4 across and 3 below gives 25
    // here, while the flattened vector would give 16.
    const float sqrDistance = away.sqrMagnitude();
    away.y = 0.0f;
    // With the car straight above or below there is no horizontal direction to look along, so the
    // last rotation stays. Otherwise the forward axis points away from the car.
    if (away.x != 0.0f || away.z != 0.0f) {
        const Quaternion facing = Quaternion::LookRotation(away, Vector3::up());
        mimic->transform().SetRotation(facing);
        content->transform().SetRotation(facing);
    }
    // The distance limits go in squared, like sqrDistance; the default 13000 is about 114 squared
    // (114 * 114 = 12996).
    const BillboardScaling scaling{minScale, maxScale, sqrMinDistance, sqrMaxDistance, __distance, __EPSILON, 5.0f};
    // The current scale is passed in with the frame time, so the size moves on from where it
    // stands. The helper's x is enough, as all three axes are set alike.
    const float scale = scaling.Next(mimic->transform().localScale().x, sqrDistance, engine().time().deltaTime());
    mimic->transform().SetLocalScale({scale, scale, scale});
    // A scale of zero switches the content off, and a later frame with a scale above zero brings
    // it back.
    SetContentActive(UpdateCanvasOnDistance && scale != 0.0f);
}
