/*
 * Drives one coin through its pickable and ghost states. Setup ties it to a placement and
 * CheckState picks the state from the record; a touch then runs Suction, whose shrinking tween
 * ends in ItemPicked and OnPicked, which report and record the pickup before turning the coin into
 * a ghost. ManagerCIG's TimeUpdated event drives the way back through UpdateGhostTime. Two flags
 * gate touches: itemSpawned says the coin is present, suction that a pickup is under way. The
 * coins share their pickable and ghost materials through ManagerCIG.
 */
#include "actionphase/collectibles/ItemCIG.h"

#include <algorithm>

#include "actionphase/collectibles/ItemPlacement.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/collectibles/RotateBlueprints.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/InternetTimeUtility.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/GameplayFX_AudioEvent.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/physics_collider.h"
#include "platform/renderer.h"
#include "platform/tween.h"
#include "platform/tween_material_shortcuts.h"
#include "platform/tween_sequence.h"
#include "platform/tween_shortcuts.h"
#include "platform/ui_text.h"
#include "ui/widgets/TutorialMenusUtil.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {

constexpr const char* kAlpha = "_alpha";
constexpr const char* kColor = "_Color";

float CurrentCarSpeed()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    return driver && driver->currentCarInput ? driver->currentCarInput->Get_CurrentSpeed() : 0.0f;
}

Vector3 CurrentCarPosition(const Vector3& fallback)
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    return driver && driver->currentCarInput ? driver->currentCarInput->transform().position() : fallback;
}

// World animations run on game time, so they stop with a pause, and free themselves when done.
Tween Run(Tween tween)
{
    tween.SetUpdate(false).SetAutoKill(true);
    tween.Play();
    return tween;
}

bool RespawnerOn()
{
    const ManagerCIG* coins = ManagerCIG::instance();
    return coins && coins->Respawner().cig_respawner_activated;
}

bool DeviceHasNetwork()
{
    const ManagerCIG* coins = ManagerCIG::instance();
    const InternetTimeUtility* internet = coins ? coins->internetTimeUtiliy.get() : nullptr;
    return internet && internet->DeviceReachability() != NetworkReachability::NotReachable;
}

}  // namespace

float ItemCIG::SuctionSeconds(float speed)
{
    // Written as a negation so that NaN also takes the slow time. The curve joins it at 100 (28 /
    // 100 = 0.28), gives 0.14 s at 200 and stops at about 0.093 s from 300 up.
    if (!(speed >= 100.0f)) return kSlowSuctionSeconds;
    return 28.0f / std::min(speed, 300.0f);
}

void ItemCIG::Awake()
{
    GenerateMaterials();
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
    rotateBlueprints = engine().FindObjectOfType<RotateBlueprints>();
    if (!rotateBlueprints) engine().log().Warning("No se ha podido encontrar el objeto");
    if (const ManagerCIG* coins = ManagerCIG::instance()) Currency = coins->Multiplier().input_cig;
}

void ItemCIG::OnEnable() { ManagerCIG::TimeUpdated.Add(this, &ItemCIG::UpdateGhostTime); }

void ItemCIG::OnDisable() { ManagerCIG::TimeUpdated.Remove(this, &ItemCIG::UpdateGhostTime); }

// The first coin to get here stores its renderer's material as the common pickable one and copies
// it into the translucent ghost; later coins find both set and leave them. ToGhost calls this
// again in case the manager was not there during Awake.
void ItemCIG::GenerateMaterials()
{
    ManagerCIG* coins = ManagerCIG::instance();
    if (!coins || !coinRenderer) return;
    if (!coins->pickeable_mat) coins->pickeable_mat = coinRenderer->sharedMaterial();
    if (coins->ghost_mat || !coins->pickeable_mat) return;
    coins->ghost_mat = std::make_shared<Material>(*coins->pickeable_mat);
    coins->ghost_mat->SetFloat(kAlpha, kGhostAlpha);
}

void ItemCIG::Setup(ItemPlacement& itemPlacement)
{
    placement = itemPlacement;
    CheckState();
}

void ItemCIG::CheckState()
{
    ChangeState(placement && placement->IsOwned() ? CIGState::Ghost : CIGState::Pickeable);
}

void ItemCIG::ChangeState(CIGState to)
{
    // The state starts as Nothing, so the first CheckState runs a transition; asking again for the
    // same state does nothing and leaves suction alone.
    if (to == currentCIGState) return;
    if (to == CIGState::Ghost) ToGhost();
    if (to == CIGState::Pickeable) ToPickeable();
    currentCIGState = to;
    suction = false;
}

void ItemCIG::ToGhost()
{
    if (!RespawnerOn()) {
        Despawn();
        return;
    }
    if (flash) flash->SetActive(false);
    if (cg) ZUNO::UI::UTILS::TutorialMenusUtil::ActivateCanvasGroup(cg.get(), true, 0.5f, nullptr);
    GenerateMaterials();
    const ManagerCIG* coins = ManagerCIG::instance();
    if (coinRenderer && coins && coins->ghost_mat) coinRenderer->SetSharedMaterial(coins->ghost_mat);
    if (Transform* countdown = CountdownTransform(); countdown && rotateBlueprints) rotateBlueprints->AddlookAtTransform(*countdown);
    // Suction shrank the coin to nothing and moved it to the car, so both scale and position are
    // put back.
    Run(DOScale(transform(), 1.0f, 1.0f));
    transform().SetLocalPosition(Vector3::zero());
    // Starts the wait that Suction applies to ghost touches, so the car that just took the coin
    // does not at once count as touching the ghost.
    ghostTimePicked = static_cast<float>(engine().time().time());
}

void ItemCIG::ToPickeable()
{
    if (flash) flash->SetActive(true);
    if (cg) ZUNO::UI::UTILS::TutorialMenusUtil::ActivateCanvasGroup(cg.get(), false, 0.2f, nullptr);
    PlayGhostToPickable();
}

// The glow flashes white while the coin fades back in and the glow grows (1.5 s in all).
void ItemCIG::PlayGhostToPickable()
{
    const ManagerCIG* coins = ManagerCIG::instance();
    if (!coins || !coins->pickeable_mat || ghostToPickable.IsActive()) return;
    // Without a glow to animate, the coin takes the pickable material at once.
    if (!coinRenderer || !flashRenderer || !flash) {
        if (coinRenderer) coinRenderer->SetSharedMaterial(coins->pickeable_mat);
        return;
    }
    // Kept for OnComplete, which gives the renderer this material back.
    const std::shared_ptr<Material> glowShared = flashRenderer->sharedMaterial();
    const std::shared_ptr<Material> glow = flashRenderer->material();
    const std::shared_ptr<Material> coin = coinRenderer->material();
    if (!glow || !coin) return;
    const Color kept = glow->GetColor(kColor);
    flash->transform().SetLocalScale(Vector3::zero());
    flash->SetActive(true);
    // Join starts with the last Append, so the glow turns white from 0 to 0.5 s and back from 0.5
    // to 1 s, the coin's alpha rises from 0.5 to 1.5 s, and the glow grows from 0 to 1 s.
    Sequence sequence = Tweens(engine()).CreateSequence();
    sequence.Append(DOColor(engine(), glow, kColor, Color(1, 1, 1, 1), 0.5f));
    sequence.Append(DOColor(engine(), glow, kColor, kept, 0.5f));
    sequence.Join(DOFloat(engine(), coin, kAlpha, 1.0f, 1.0f));
    sequence.Insert(0.0f, DOScale(flash->transform(), 1.0f, 1.0f).SetEase(Ease::OutBack));
    const Ref<ItemCIG> self(*this);
    sequence.OnComplete([self, glowShared] {
        if (!self) return;
        const ManagerCIG* manager = ManagerCIG::instance();
        if (self->flashRenderer) self->flashRenderer->SetSharedMaterial(glowShared);
        if (self->coinRenderer && manager) self->coinRenderer->SetSharedMaterial(manager->pickeable_mat);
        self->ghostToPickable = {};
    });
    sequence.SetTarget(gameObject());
    ghostToPickable = Run(sequence);
}

void ItemCIG::Spawn()
{
    // Off screen the coin is in place at once; on screen itemSpawned turns true only when the 0.5
    // s tween ends, and until then a despawned coin ignores touches.
    if (!isVisble) {
        itemSpawned = true;
        transform().SetLocalScale(Vector3::one());
        CheckState();
        return;
    }
    const ManagerAudio* audio = ZAVAudioProxy::Manager();
    if (audio && audio->gameplayFX_AudioControllerManager)
        audio->gameplayFX_AudioControllerManager->PlayGameplayFXSoundEffect(GAMEPLAY_FX_SOUND_TYPE::GameplayFX_CIG_spawn,
                                                                            transform().position());
    const Ref<ItemCIG> self(*this);
    Run(DOScale(transform(), 1.0f, kSpawnSeconds).SetEase(SpawnEase).OnComplete([self] {
        if (self) self->SetSpawnTrue();
    }));
    CheckState();
}

void ItemCIG::Despawn()
{
    // A coin on its way to the car is left alone, so its pickup still completes.
    if (suction) return;
    if (isVisble) Run(DOScale(transform(), 0.0f, kSpawnSeconds).SetEase(DispawnEase));
    else transform().SetLocalScale(Vector3::zero());
    // Cleared at once, even while the coin is still shrinking, so it can no longer be taken.
    itemSpawned = false;
}

void ItemCIG::OnTriggerEnter(Collider& other)
{
    if (other.GetComponent<PlayerTrigger>()) Suction();
}

void ItemCIG::Suction()
{
    if (suction || !itemSpawned) return;
    if (currentCIGState == CIGState::Ghost) {
        suction = false;
        const float now = static_cast<float>(engine().time().time());
        // A ghost touch reaches the manager only when more than one second has passed since the
        // pickup or the last counted touch.
        if (now - ghostTimePicked <= kGhostTouchSeconds) return;
        ghostTimePicked = now;
        if (ManagerCIG* coins = ManagerCIG::instance()) coins->OnGhostPicked();
        return;
    }
    if (currentCIGState != CIGState::Pickeable) return;
    suction = true;
    const float seconds = SuctionSeconds(CurrentCarSpeed());
    // The car's position is read once, so the coin flies to where the car was at the touch.
    Run(DOMove(transform(), CurrentCarPosition(transform().position()), seconds).SetEase(Ease::InBack));
    const Ref<ItemCIG> self(*this);
    Run(DOScale(transform(), 0.0f, seconds).SetEase(Ease::InBack).OnComplete([self] {
        if (self) self->ItemPicked();
    }));
    const ManagerAudio* audio = ZAVAudioProxy::Manager();
    if (audio && audio->ui_AudioControllerManager) audio->ui_AudioControllerManager->PlayUISoundEffect(UI_SOUND_TYPE::SFX_CIG_Collect, false);
}

void ItemCIG::ItemPicked()
{
    const int id = placement ? placement->ID : -1;
    const PlacementDifficulty difficulty = placement ? placement->difficulty : PlacementDifficulty::EASY;
    // Raised before OnPicked, because ToGhost moves the coin back and the event carries its
    // position at the pickup.
    Analytics_cig_collected.Raise(id, transform().position(), difficulty, Currency);
    OnPicked();
}

void ItemCIG::OnPicked()
{
    ManagerCIG* coins = ManagerCIG::instance();
    if (coins && placement) coins->OnCIGPicked(placement->ID);
    // Must precede ChangeState: with the respawner off, ToGhost calls Despawn, which does nothing
    // while suction is set.
    suction = false;
    if (coins) coins->OnCIGPicked_UI(Currency);
    ChangeState(CIGState::Ghost);
    if (pickedSound) pickedSound->ReproduceGameplayFXSoundEffect();
}

void ItemCIG::UpdateGhostTime(TimeSpan remaining)
{
    if (!placement || currentCIGState != CIGState::Ghost) return;
    if (!DeviceHasNetwork()) {
        if (text) text->SetText("");
        if (textContainer) textContainer->SetActive(false);
        if (imageNoInternet) imageNoInternet->SetActive(true);
        recoverState = true;
        // With time left the offline icon stays. Once the period has ended the code goes on, so
        // the coin turns pickable without a network too.
        if (remaining > TimeSpan::Zero()) return;
    }
    if (recoverState) {
        if (imageNoInternet) imageNoInternet->SetActive(false);
        if (textContainer) textContainer->SetActive(true);
        // The record may have changed while the countdown was hidden, so it is asked again.
        if (!placement->IsOwned()) ChangeState(CIGState::Pickeable);
        recoverState = false;
    }
    if (remaining <= TimeSpan::Zero()) ChangeState(CIGState::Pickeable);
    if (text) text->SetText(ManagerCIG::FormatTimeLeft(remaining));
}

Transform* ItemCIG::CountdownTransform() const
{
    return cg ? &cg->transform() : nullptr;
}

void ItemCIG::OnBecameVisible()
{
    isVisble = true;
    if (currentCIGState == CIGState::Ghost && rotateBlueprints)
        if (Transform* countdown = CountdownTransform()) rotateBlueprints->AddlookAtTransform(*countdown);
}

void ItemCIG::OnBecameInvisible()
{
    isVisble = false;
    // Done in any state: a coin that turned pickable while on screen can still have its countdown
    // in the list.
    if (rotateBlueprints)
        if (Transform* countdown = CountdownTransform()) rotateBlueprints->RemovelookAtTransform(*countdown);
}
