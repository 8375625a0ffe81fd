/*
 * Keeps a billboard's content at this object's position while the content itself lives under a
 * shared canvas holder. Awake finds or builds the holder and creates a mimic object under its text
 * branch; Update then gives content and mimic the same facing, scale and visibility. The player's
 * car comes from the driving logic, at once or through its new-car event.
 */
#include "actionphase/hud/WorldCanvasPopup.h"

#include "actionphase/challenges/Canvas3DHolder.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/engine.h"

void WorldCanvasPopup::Awake()
{
    // The holder is static, so popups that wake later reuse the one already made.
    if (!CanvasHolder) {
        GameObject* made = CanvasHolderPrefab.empty() ? nullptr : engine().Instantiate(CanvasHolderPrefab);
        // A plain object stands in when no prefab is named or instantiating it yields nothing.
        if (!made) made = &engine().CreateGameObject("Canvas3DHolder");
        made->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
        Canvas3DHolder* holder = made->GetComponent<Canvas3DHolder>();
        CanvasHolder = holder ? holder : &made->AddComponent<Canvas3DHolder>();
    }
    GameObject* content = CanvasContent.get();
    if (!content) return;
    content->transform().SetParent(&CanvasHolder->Sprites(), true);
    GameObject& mimic = engine().CreateGameObject("MimicRef", CanvasHolder->Texts());
    mimic.transform().SetPositionAndRotation(content->transform().position(), content->transform().rotation());
    mimic.transform().SetLocalScale(content->transform().localScale());
    MimicRef = mimic;
}

void WorldCanvasPopup::Start()
{
    // Squared once here so that Update can compare squared distances without a square root.
    sqrMinDistance = minPlayerDistance * minPlayerDistance;
    sqrMaxDistance = maxPlayerDistance * maxPlayerDistance;
}

void WorldCanvasPopup::ConfigureVisuals(std::shared_ptr<Sprite> icon, Color color)
{
    if (Image* image = imageIcon.get()) {
        image->SetSprite(std::move(icon));
        image->SetColor(color);
    }
}

void WorldCanvasPopup::SetShown(bool shown)
{
    if (GameObject* content = CanvasContent.get()) content->SetActive(shown);
    if (GameObject* mimic = MimicRef.get()) mimic->SetActive(shown);
}

void WorldCanvasPopup::EnableVisuals()
{
    UpdateCanvasOnDistance = true;
    SetShown(true);
}

void WorldCanvasPopup::DisableVisuals()
{
    if (!CanvasContent || !MimicRef) return;
    UpdateCanvasOnDistance = false;
    SetShown(false);
}

// The argument is ignored; the car is read from the driving logic.
void WorldCanvasPopup::UpdatePlayerCar(ZAV_CarInput*)
{
    if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) player = driver->PlayerCar;
}

void WorldCanvasPopup::OnEnable()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (!driver) return;
    // With no car yet, the popup waits for the event, and Update does nothing until a car is set.
    if (driver->PlayerCar) player = driver->PlayerCar;
    else ActionPhaseLogic::NewCarInput.Add(this, &WorldCanvasPopup::UpdatePlayerCar);
}

void WorldCanvasPopup::OnDisable()
{
    // This also clears UpdateCanvasOnDistance, so after a later enable the billboard stays hidden
    // until EnableVisuals is called.
    DisableVisuals();
    ActionPhaseLogic::NewCarInput.Remove(this, &WorldCanvasPopup::UpdatePlayerCar);
}

void WorldCanvasPopup::OnDestroy()
{
    CanvasHolder = nullptr;
    // Content and mimic sit under the holder, not under this object, so they would outlive it if
    // not destroyed here.
    if (GameObject* content = CanvasContent.get()) engine().Destroy(*content);
    if (GameObject* mimic = MimicRef.get()) engine().Destroy(*mimic);
}

void WorldCanvasPopup::Update()
{
    const GameObject* car = player.get();
    GameObject* content = CanvasContent.get();
    if (!car || !content) return;
    // The content is no child of this object, so its position has to be carried over each frame.
    content->transform().SetPosition(transform().position());
    const Vector3 away = content->transform().position() - car->transform().position();
    // Height is left out to keep the billboard upright. With the car straight above or below there
    // is no horizontal direction, and the last facing stays.
    if (away.x != 0.0f || away.z != 0.0f) {
        const Quaternion facing = Quaternion::LookRotation({away.x, 0.0f, away.z}, Vector3::up());
        content->transform().SetRotation(facing);
        if (GameObject* mimic = MimicRef.get()) mimic->transform().SetRotation(facing);
    }
    const float sqrDistance = away.x * away.x + away.y * away.y + away.z * away.z;
    // The limits are squared distances: 8 m becomes 64 and 90 m becomes 8100. __distance is on the
    // same scale, 13000 being about 114 m squared.
    const BillboardScaling scaling{minScale, maxScale, sqrMinDistance, sqrMaxDistance, __distance, __EPSILON, 5.0f};
    const float scale = scaling.Next(content->transform().localScale().x, sqrDistance, engine().time().deltaTime());
    content->transform().SetLocalScale({scale, scale, scale});
    if (GameObject* mimic = MimicRef.get()) mimic->transform().SetLocalScale({scale, scale, scale});
    // Decided anew each frame, so content that shrank to zero reappears once its scale grows,
    // provided the flag is set.
    SetShown(UpdateCanvasOnDistance && scale != 0.0f);
}
