/*
 * Builds, tints and animates the billboard of an entry point. Awake moves its content under the
 * shared holder and creates a mimic object there for the label; ConfigureEntryPointVisuals picks
 * icon and colour; Update turns and scales content and mimic together each frame. As these objects
 * no longer hang below the entry point, this component must itself show, hide and destroy them.
 * The trigger's inside and outside events control a flag that Update obeys.
 */
#include "actionphase/challenges/EntryPointVisualCanvas.h"

#include "actionphase/challenges/Canvas3DHolder.h"
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "actionphase/challenges/EntryPointGroup.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/shader_properties.h"
#include "playerdata/ChallengeInfo_DAO.h"

namespace {
// The one holder of the scene, made from its template (or bare) under the entry points' group.
Canvas3DHolder& HolderFor(Component& billboard, const std::string& holderTemplate)
{
    // The first billboard to wake makes the holder; later ones reuse it through the static
    // reference.
    if (Canvas3DHolder* holder = EntryPointVisualCanvas::CanvasHolder.get()) return *holder;
    Engine& engine = billboard.engine();
    EntryPointGroup* group = billboard.GetComponentInParent<EntryPointGroup>();
    InstantiateParams params;
    params.parent = group ? &group->transform() : nullptr;
    GameObject* made = holderTemplate.empty() ? nullptr : engine.Instantiate(holderTemplate, params);
    // Reached with an empty template name as well as when the template gave no object.
    if (!made) made = params.parent ? &engine.CreateGameObject("Canvas3DHolder", *params.parent)
                                    : &engine.CreateGameObject("Canvas3DHolder");
    made->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    Canvas3DHolder* holder = made->GetComponent<Canvas3DHolder>();
    if (!holder) holder = &made->AddComponent<Canvas3DHolder>();
    EntryPointVisualCanvas::CanvasHolder = holder;
    return *holder;
}

void SetActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* target = object.get()) target->SetActive(active);
}
}  // namespace

void EntryPointVisualCanvas::Awake()
{
    Canvas3DHolder& holder = HolderFor(*this, CanvasHolderPrefab);
    entryPoint = GetComponentInParent<ChallengeEntryPointTrigger>();
    GameObject* content = CanvasContent.get();
    if (!content) return;
    content->transform().SetParent(&holder.Sprites(), true);
    GameObject& mimic = engine().CreateGameObject("MimicRef", holder.Texts());
    // The mimic takes the content's pose before the label is attached, so the label later turns
    // and scales about the same point as the content.
    mimic.transform().SetPositionAndRotation(content->transform().position(), content->transform().rotation());
    mimic.transform().SetLocalScale(content->transform().localScale());
    MimicRef = mimic;
    if (GameObject* label = notCompletedChallenge.get()) label->transform().SetParent(&mimic.transform(), true);
}

void EntryPointVisualCanvas::Start()
{
    // Squared once here, because Update measures squared distances and so needs no square root: 8
    // becomes 64 and 90 becomes 8,100.
    sqrMinDistance = minPlayerDistance * minPlayerDistance;
    sqrMaxDistance = maxPlayerDistance * maxPlayerDistance;
}

void EntryPointVisualCanvas::ConfigureEntryPointVisuals(ChallengeID id)
{
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    challengeInfo = catalogue ? catalogue->GetChallengeByID(id) : nullptr;
    // An unknown id leaves the colours, the icon and the labels as they were.
    if (!challengeInfo) return;
    // An entry without an attached record counts as not completed.
    ChallengeCompleted = challengeInfo->challengePersistentData && challengeInfo->challengePersistentData->completed();
    SetActive(notCompletedChallenge, !ChallengeCompleted);
    SetActive(completedChallenge, ChallengeCompleted);
    const Color tint = ChallengeCompleted ? completedColor : notCompletedColor;
    if (iconContainer) iconContainer->SetColor(tint);
    if (MeshRenderer* marker = entryPointRenderer.get()) {
        // The property block tints this renderer alone and leaves the material it may share with
        // others unchanged.
        MaterialPropertyBlock block;
        block.SetColor(PropertyToID("_Color"), tint);
        marker->SetPropertyBlock(block);
    }
    // Every kind other than trial and radar, `none` included, falls through to the destruction
    // icon.
    const std::shared_ptr<Sprite> icon = challengeInfo->challengeType == ChallengeType::trial   ? trialIcon
                                         : challengeInfo->challengeType == ChallengeType::radar ? radarIcon
                                                                                                : destructionIcon;
    if (challengeIcon && icon) challengeIcon->SetSprite(icon);
}

void EntryPointVisualCanvas::UpdatePlayerCar(ZAV_CarInput*)
{
    // The event only signals that there is a car; the object itself is read from the driver.
    if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) player = driver->PlayerCar;
}

void EntryPointVisualCanvas::OnEnable()
{
    if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        // The car may not exist yet when the billboard is enabled; the event then delivers it
        // later.
        if (driver->PlayerCar) player = driver->PlayerCar;
        else ActionPhaseLogic::NewCarInput.Add(this, &EntryPointVisualCanvas::UpdatePlayerCar);
    }
    if (ChallengeEntryPointTrigger* trigger = entryPoint.get()) {
        trigger->OnInsideEntryPoint.Add(this, &EntryPointVisualCanvas::DisableVisuals);
        trigger->OnOutsideEntryPoint.Add(this, &EntryPointVisualCanvas::EnableVisuals);
    }
}

void EntryPointVisualCanvas::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &EntryPointVisualCanvas::UpdatePlayerCar);
    if (ChallengeEntryPointTrigger* trigger = entryPoint.get()) {
        trigger->OnInsideEntryPoint.Remove(this, &EntryPointVisualCanvas::DisableVisuals);
        trigger->OnOutsideEntryPoint.Remove(this, &EntryPointVisualCanvas::EnableVisuals);
    }
}

void EntryPointVisualCanvas::OnDestroy()
{
    CanvasHolder = nullptr;
    // Both objects live under the holder, so they would not go away together with this one.
    if (GameObject* content = CanvasContent.get()) engine().Destroy(*content);
    if (GameObject* mimic = MimicRef.get()) engine().Destroy(*mimic);
}

void EntryPointVisualCanvas::DisableVisuals()
{
    // Without clearing the flag, the next Update would show the content again.
    UpdateCanvasOnDistance = false;
    SetActive(CanvasContent, false);
    SetActive(MimicRef, false);
}

void EntryPointVisualCanvas::EnableVisuals()
{
    UpdateCanvasOnDistance = true;
    SetActive(CanvasContent, true);
    // The mimic carries the label for a challenge not yet completed, so it stays hidden once the
    // challenge is done.
    SetActive(MimicRef, !ChallengeCompleted);
}

void EntryPointVisualCanvas::SetContentShown(bool contentShown)
{
    SetActive(CanvasContent, contentShown);
    SetActive(MimicRef, contentShown && !ChallengeCompleted);
}

void EntryPointVisualCanvas::Update()
{
    const GameObject* car = player.get();
    GameObject* content = CanvasContent.get();
    if (!car || !content) return;
    const Vector3 at = transform().position();
    Vector3 away = at - car->transform().position();
    // The distance is taken in full before the height is dropped for the turn: an offset of (3, 4,
    // 0) gives 25 here but faces along (3, 0, 0).
    const float sqrDistance = away.x * away.x + away.y * away.y + away.z * away.z;
    away.y = 0.0f;
    // With the car straight above or below there is no horizontal direction to face, so the last
    // rotation is kept.
    if (away.x != 0.0f || away.z != 0.0f) {
        const Quaternion facing = Quaternion::LookRotation(away, Vector3::up());
        content->transform().SetRotation(facing);
        if (GameObject* mimic = MimicRef.get()) mimic->transform().SetRotation(facing);
    }
    // `__distance` is on the squared scale like the two limits before it: 13,000 corresponds to
    // about 114 m.
    const BillboardScaling scaling{minScale, maxScale, sqrMinDistance, sqrMaxDistance, __distance, __EPSILON, 5.0f};
    // The current scale goes in along with the frame time, so each frame continues from the size
    // the last one left.
    const float scale = scaling.Next(content->transform().localScale().x, sqrDistance, engine().time().deltaTime());
    content->transform().SetLocalScale({scale, scale, scale});
    if (GameObject* mimic = MimicRef.get()) mimic->transform().SetLocalScale({scale, scale, scale});
    // Visibility is decided again every frame: the content shows only while the flag is set and
    // the scale is not exactly 0. Update keeps running while the content is hidden, which lets it
    // reappear when the car comes back into range.
    SetContentShown(UpdateCanvasOnDistance && scale != 0.0f);
}
