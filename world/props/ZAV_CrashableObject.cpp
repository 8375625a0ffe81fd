/*
 * Takes a prop from rest through held and hit to restored. The player's entry frees the body while
 * ResetSpeedWhileHeld keeps it still; a collision with another rigidbody turns gravity on, which
 * ends the hold, and starts effects, sound and the part swap. Leaving the trigger starts a
 * countdown that makes the body kinematic again. Separately, a poll begun at release waits until
 * the car is far away, then restores, despawns or deactivates the prop. Gravity thus doubles as
 * the mark between held and hit.
 */
#include "world/props/ZAV_CrashableObject.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "world/props/ZAV_CrashableObject_VFX.h"

void ZAV_CrashableObject::SetKinematic(bool kinematic)
{
    Rigidbody* body = rb.get();
    if (!body) body = GetComponentInParent<Rigidbody>();
    // Returning when nothing changes keeps listeners from hearing the same state twice.
    if (!body || body->isKinematic() == kinematic) return;
    body->SetIsKinematic(kinematic);
    KinematicStateChanged.Raise(kinematic);
}

ZAV_CrashableObject_VFX* ZAV_CrashableObject::Get_CrashableObject_Static_VFX() const
{
    return static_VFX.get();
}

void ZAV_CrashableObject::Awake()
{
    if (playerLayer == -1) playerLayer = engine().layers().NameToLayer(playerColision_layer_name);
    crashableParent = GetComponentInParent<ZAV_CrashableObject_ConnectedParent>();
    if (!rb) rb = GetComponent<Rigidbody>();
    // The three lists run parallel to keepStatic: index i holds the parent and local pose of part
    // i.
    oldStatcParents.assign(keepStatic.size(), nullptr);
    oldStaticPositions.assign(keepStatic.size(), Vector3{});
    oldStaticRotations.assign(keepStatic.size(), Quaternion::identity());
}

void ZAV_CrashableObject::Start()
{
    if (Rigidbody* body = rb.get()) {
        originalDrag = body->drag();
        orginalAngularDrag = body->angularDrag();
        // The local position fits the body's space only if COM is a direct child of the body's
        // object.
        if (COM) body->SetCenterOfMass(COM->transform().localPosition());
    }
    SetResting();
    ReasignRespawnPositions(transform().position(), transform().rotation());
    // Squared once so the distance test needs no square root: 30 m becomes 900.
    minimumSquareDistanceToRespawn = minimunDistanceToRespawn * minimunDistanceToRespawn;
    for (const Ref<GameObject>& part : EnableWhenHitted) {
        if (part) part->SetActive(false);
    }
}

void ZAV_CrashableObject::OnEnable()
{
    // The spot is taken again at each activation, so a prop moved while inactive must be in place
    // before it is enabled; otherwise it would later return to the wrong position.
    ReasignRespawnPositions(transform().position(), transform().rotation());
    HasBeenHit = false;
}

void ZAV_CrashableObject::OnDisable()
{
    ZeroVelocities();
}

bool ZAV_CrashableObject::IsOnPlayerLayer(const GameObject& object) const
{
    // A negative playerLayer means the layer name was not resolved, and then nothing counts as the
    // player.
    return playerLayer >= 0 && object.layer() == playerLayer;
}

void ZAV_CrashableObject::OnTriggerEnter(Collider& other)
{
    if (IsOnPlayerLayer(other.gameObject())) TriggerEnterBehaviour(other);
}

void ZAV_CrashableObject::OnTriggerExit(Collider& other)
{
    if (IsOnPlayerLayer(other.gameObject())) TriggerExitBehaviour(other);
}

void ZAV_CrashableObject::OnCollisionEnter(const Collision& collision)
{
    CollisionEnterBehaviour(collision);
    // Pins the most detailed level after a collision; RepositionObject lifts this with -1.
    if (LODGroup* group = GetComponent<LODGroup>()) group->ForceLOD(0);
}

void ZAV_CrashableObject::TriggerEnterBehaviour(Collider& other)
{
    Rigidbody* body = rb.get();
    Rigidbody* entering = other.attachedRigidbody();
    // A body that is already free is not released again, so a second collider of the same car does
    // not restart the routines. A kinematic visitor is ignored as well.
    if (!body || !body->isKinematic() || !entering || entering->isKinematic()) return;
    ReleaseBody(other);
}

void ZAV_CrashableObject::ReleaseBody(Collider& other)
{
    // Old routines are stopped before new ones start, so that one hold and one poll run at a time,
    // and the flag makes a countdown left from an earlier exit give up.
    StopRoutineIfRunning(resetRigidbodyCorutine);
    StopRoutineIfRunning(repositionCoroutine);
    Cancel_StopStopRigidbodyAfterHit_Coroutine = true;
    SetKinematic(false);
    // The hold must follow SetKinematic(false), since ZeroVelocities skips a kinematic body.
    resetRigidbodyCorutine = StartRoutine(ResetSpeedWhileHeld());
    if (Rigidbody* body = rb.get()) body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    enteredRigidbody = other.attachedRigidbody();
    // Must be false before the poll starts, because CheckRepositionCondition ends at once when it
    // finds the flag true. It also makes CouldItBeDespawned refuse while the prop is in use.
    conditionFlag_goodAsNew = false;
    repositionCoroutine = StartRoutine(reposition ? CheckRepositionCondition() : CheckNoRepositionCondition());
}

void ZAV_CrashableObject::CollisionEnterBehaviour(const Collision& collision)
{
    Cancel_StopStopRigidbodyAfterHit_Coroutine = true;
    Rigidbody* body = rb.get();
    // Touching something without a rigidbody, such as static ground, is not a hit.
    if (!body || !collision.rigidbody) return;
    // Lifts the rotation freeze that SetResting may have applied, so the struck prop can topple.
    body->SetConstraints(RigidbodyConstraints::None);
    // This also ends ResetSpeedWhileHeld, which would otherwise cancel the push at the next
    // physics step.
    body->SetUseGravity(true);
    // HasBeenHit is set only at the end of this method, so here it still tells whether an earlier
    // hit took place.
    if (!HasBeenHit || PlayVfxEveryHit) {
        if (moving_VFX) moving_VFX->Play_VFX_AtPoint(collision);
        if (static_VFX) static_VFX->Play_VFX();
    }
    if (crashableParent && collision.gameObject && IsOnPlayerLayer(*collision.gameObject)) crashableParent->SetCrashed();
    Enable_HidenPartsWhenHitted(false);
    Sound_SFX();
    HasBeenHit = true;
}

void ZAV_CrashableObject::TriggerExitBehaviour(Collider& other)
{
    (void)other;
    StopRoutineIfRunning(resetRigidbodyCorutine);
    // Cleared before the countdown starts, because StopRigidbodyAfterHit quits at the first slice
    // that finds it set.
    Cancel_StopStopRigidbodyAfterHit_Coroutine = false;
    StartRoutine(StopRigidbodyAfterHit());
}

void ZAV_CrashableObject::StopRigidbodyAfterHit_Logic()
{
    if (!rb) return;
    SetKinematic(true);
    // With gravity off again, the next release starts in the held state.
    rb->SetUseGravity(false);
}

void ZAV_CrashableObject::ReasignRespawnPositions(const Vector3& globalPosition, const Quaternion& globalRotation)
{
    originalGlobalPosition = globalPosition;
    originalGlobalRotation = globalRotation;
}

void ZAV_CrashableObject::RepositionObject()
{
    if (rb) {
        SetResting();
        ZeroVelocities();
        transform().SetPositionAndRotation(originalGlobalPosition, originalGlobalRotation);
        // The pose goes to the body as well as the transform, so physics and the visible object
        // agree at once.
        rb->SetPosition(originalGlobalPosition);
        rb->SetRotation(originalGlobalRotation);
    }
    if (moving_VFX) moving_VFX->Stop_VFX();
    if (static_VFX) static_VFX->Stop_VFX();
    // Gives the choice of detail level back to the group after the forced level 0.
    if (LODGroup* group = GetComponent<LODGroup>()) group->ForceLOD(-1);
    Enable_HidenPartsWhenHitted(true);
}

// Puts the prop to rest where it lies; unlike RepositionObject it leaves the pose, the effects and
// the forced detail level as they are.
void ZAV_CrashableObject::DespawnPropElement()
{
    if (rb) {
        SetKinematic(true);
        rb->SetUseGravity(false);
        ZeroVelocities();
    }
    Enable_HidenPartsWhenHitted(true);
}

// `active` describes the intact state: true shows the DisableWhenHitted parts and hides the
// EnableWhenHitted ones, and false does the reverse.
void ZAV_CrashableObject::Enable_HidenPartsWhenHitted(bool active)
{
    for (const Ref<GameObject>& part : DisableWhenHitted) {
        if (part) part->SetActive(active);
    }
    for (const Ref<GameObject>& part : EnableWhenHitted) {
        if (part) part->SetActive(!active);
    }
}

void ZAV_CrashableObject::Sound_SFX()
{
    ManagerAudio* audio = ZAVAudioProxy::Manager();
    GameplayFX_AudioController* effects = audio ? audio->gameplayFX_AudioControllerManager.get() : nullptr;
    if (effects) effects->PlayGameplayFXSoundEffect(SoundType, transform().position());
}

void ZAV_CrashableObject::Reset_CrashableObject_Static_VFX()
{
    if (ZAV_CrashableObject_VFX* effect = static_VFX.get()) {
        effect->Stop_VFX();
        // Without a VFX_Parent the effect stays under its present parent.
        if (VFX_Parent) effect->transform().SetParent(&VFX_Parent->transform());
    }
    if (moving_VFX) moving_VFX->Stop_VFX();
}

void ZAV_CrashableObject::InitStaticParts()
{
    if (staticPartsDetached) return;
    staticPartsDetached = true;
    const std::size_t count = keepStatic.size();
    // Sized here again because keepStatic may have changed since Awake, or Awake may not have run
    // yet.
    oldStatcParents.resize(count);
    oldStaticPositions.resize(count);
    oldStaticRotations.resize(count, Quaternion::identity());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* kept = keepStatic[i].get();
        if (!kept) continue;
        Transform* part = &kept->transform();
        oldStatcParents[i] = part->parent() ? &part->parent()->gameObject() : nullptr;
        // The local pose has to be read before SetParent(nullptr), after which it would be
        // relative to the world.
        oldStaticPositions[i] = part->localPosition();
        oldStaticRotations[i] = part->localRotation();
        part->SetParent(nullptr);
    }
}

void ZAV_CrashableObject::EndStaticParts()
{
    if (!staticPartsDetached) return;
    staticPartsDetached = false;
    // Bounded by both lists, so a part added to keepStatic after detaching has no saved entry and
    // is left alone.
    for (std::size_t i = 0; i < keepStatic.size() && i < oldStatcParents.size(); ++i) {
        GameObject* kept = keepStatic[i].get();
        if (!kept) continue;
        Transform* part = &kept->transform();
        GameObject* parent = oldStatcParents[i].get();
        part->SetParent(parent ? &parent->transform() : nullptr, false);
        // The saved pose is relative to the old parent, so it is written after that parent is
        // back.
        part->SetLocalPosition(oldStaticPositions[i]);
        part->SetLocalRotation(oldStaticRotations[i]);
    }
}

void ZAV_CrashableObject::SetResting()
{
    Rigidbody* body = rb.get();
    if (!body) return;
    SetKinematic(true);
    body->SetUseGravity(false);
    FreezeRotationIfWanted();
}

void ZAV_CrashableObject::FreezeRotationIfWanted()
{
    if (rb) rb->SetConstraints(mustFreezeRotation ? RigidbodyConstraints::FreezeRotation : RigidbodyConstraints::None);
}

void ZAV_CrashableObject::ZeroVelocities()
{
    Rigidbody* body = rb.get();
    if (!body || body->isKinematic()) return;
    body->SetVelocity(Vector3{});
    body->SetAngularVelocity(Vector3{});
}

GameObject* ZAV_CrashableObject::CurrentCar()
{
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    ZAV_CarInput* car = driver ? driver->currentCarInput.get() : nullptr;
    return car ? &car->gameObject() : nullptr;
}

void ZAV_CrashableObject::StopRoutineIfRunning(RoutineHandle& handle)
{
    if (handle) StopRoutine(handle);
    // The handle is emptied so that a later call does not try to stop the same routine again.
    handle = RoutineHandle{};
}

// Holds the released prop still until something really collides with it (which switches gravity on).
Routine ZAV_CrashableObject::ResetSpeedWhileHeld()
{
    while (rb && !rb->useGravity()) {
        ZeroVelocities();
        // Repeated at each physics step, so that no speed builds up between release and the hit.
        co_await WaitForFixedUpdate{};
    }
    resetRigidbodyCorutine = RoutineHandle{};
}

Routine ZAV_CrashableObject::StopRigidbodyAfterHit()
{
    // Waiting in ten slices lets a new hit or release cancel early: with 6 seconds each slice is
    // 0.6, so a cancel is noticed within about that time.
    const float slice = secondsToStopAfterTriggerExit / 10.0f;
    for (int i = 0; i < 10; ++i) {
        co_await WaitForSeconds{slice};
        if (Cancel_StopStopRigidbodyAfterHit_Coroutine) co_return;
    }
    StopRigidbodyAfterHit_Logic();
}

bool ZAV_CrashableObject::CarIsFarFromPropAndSpot()
{
    GameObject* car = CurrentCar();
    // With no car there is no distance to judge, so the polls keep waiting.
    if (!car) return false;
    if (!carReference) carReference = car;
    const Vector3 carAt = car->transform().position();
    const float fromProp = (transform().position() - carAt).sqrMagnitude();
    const float fromSpot = (carAt - originalGlobalPosition).sqrMagnitude();
    // Both distances must pass, so the prop neither vanishes nor reappears close to the car: at 40
    // m from the spot (1600) but 20 m from the prop (400), with a limit of 900, the answer is
    // false.
    return fromProp > minimumSquareDistanceToRespawn && fromSpot > minimumSquareDistanceToRespawn;
}

Routine ZAV_CrashableObject::CheckRepositionCondition()
{
    while (!conditionFlag_goodAsNew) {
        if (CarIsFarFromPropAndSpot()) {
            if (conditionFlag_mustDespawn) {
                DespawnPropElement();
            } else {
                RepositionObject();
                conditionFlag_goodAsNew = true;
                HasBeenHit = false;
            }
            conditionFlag_mustDespawn = false;
            break;
        }
        co_await WaitForSeconds{secondsToRefresh};
    }
    // The routine is about to end, so it drops its own handle and leaves nothing stale for
    // ReleaseBody to stop.
    repositionCoroutine = RoutineHandle{};
}

Routine ZAV_CrashableObject::CheckNoRepositionCondition()
{
    for (;;) {
        if (CarIsFarFromPropAndSpot()) {
            conditionFlag_goodAsNew = true;
            HasBeenHit = false;
            // Flags and handle are settled before SetActive(false), because deactivating the
            // object triggers OnDisable and may end its routines.
            repositionCoroutine = RoutineHandle{};
            gameObject().SetActive(false);
            co_return;
        }
        co_await WaitForSeconds{secondsToRefresh};
    }
}
