// A prop that stands still (immovable body) until the player's car comes close: it is then released, the car
// can push it, it plays its hit effect on the first hit and its sound on every hit, swaps intact parts for
// broken ones, and once the car is far from both the prop and its spot it goes back good as new (or is handed
// back to the spawner that placed it). Followers of its body listen to KinematicStateChanged.
#pragma once

#include <string>
#include <vector>

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

class Collider;
class GameObject;
class Rigidbody;
class ZAV_CrashableObject_ConnectedParent;
class ZAV_CrashableObject_VFX;

class ZAV_CrashableObject : public Component {
public:
    std::string playerColision_layer_name = "PlayerCollision";
    Ref<GameObject> carReference;
    float minimunDistanceToRespawn = 30.0f;   // metres
    float minimumSquareDistanceToRespawn = 900.0f;
    float secondsToRefresh = 3.0f;
    float secondsToStopAfterTriggerExit = 6.0f;
    bool reposition = true;
    bool conditionFlag_goodAsNew = true;
    bool conditionFlag_mustDespawn = false;
    Vector3 originalGlobalPosition;
    Quaternion originalGlobalRotation = Quaternion::identity();
    Ref<GameObject> COM;   // its transform's local position
    Ref<Rigidbody> rb;
    bool mustFreezeRotation = false;
    bool PlayVfxEveryHit = false;
    Ref<GameObject> VFX_Parent;
    Ref<ZAV_CrashableObject_VFX> moving_VFX;
    Ref<ZAV_CrashableObject_VFX> static_VFX;
    bool HasBeenHit = false;
    GAMEPLAY_FX_SOUND_TYPE SoundType = GAMEPLAY_FX_SOUND_TYPE::None;
    int playerLayer = -1;
    Ref<Rigidbody> enteredRigidbody;
    Event<bool> KinematicStateChanged;
    float originalDrag = 0.0f;
    float orginalAngularDrag = 0.0f;
    Ref<ZAV_CrashableObject_ConnectedParent> crashableParent;
    std::vector<Ref<GameObject>> EnableWhenHitted;
    std::vector<Ref<GameObject>> DisableWhenHitted;
    std::vector<Ref<GameObject>> keepStatic;
    std::vector<Ref<GameObject>> oldStatcParents;
    std::vector<Vector3> oldStaticPositions;
    std::vector<Quaternion> oldStaticRotations;
    RoutineHandle resetRigidbodyCorutine;
    RoutineHandle repositionCoroutine;
    bool Cancel_StopStopRigidbodyAfterHit_Coroutine = false;

    virtual void StopRigidbodyAfterHit_Logic();
    virtual void TriggerEnterBehaviour(Collider& other);
    virtual void TriggerExitBehaviour(Collider& other);
    virtual void CollisionEnterBehaviour(const Collision& collision);
    virtual void ReasignRespawnPositions(const Vector3& globalPosition, const Quaternion& globalRotation);
    virtual void RepositionObject();
    virtual void DespawnPropElement();

    void Enable_HidenPartsWhenHitted(bool active);
    void Sound_SFX();
    ZAV_CrashableObject_VFX* Get_CrashableObject_Static_VFX() const;
    void Reset_CrashableObject_Static_VFX();
    // Detaches the kept parts; while they are detached a second call keeps the first one's saved parents
    // (a spawner placing the prop and the prop's own first frame may both ask).
    void InitStaticParts();
    void EndStaticParts();
    bool CouldItBeDespawned() const { return conditionFlag_goodAsNew; }
    void MustDespawn(bool value) { conditionFlag_mustDespawn = value; }

    // Switches the body between immovable and free; announces a change only.
    void SetKinematic(bool kinematic);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // The release of step "held" (shared by the derived props that re-test its conditions themselves).
    void ReleaseBody(Collider& other);
    void SetResting();
    void ZeroVelocities();
    void FreezeRotationIfWanted();
    bool IsOnPlayerLayer(const GameObject& object) const;
    GameObject* CurrentCar();

private:
    Routine ResetSpeedWhileHeld();
    Routine StopRigidbodyAfterHit();
    Routine CheckRepositionCondition();
    Routine CheckNoRepositionCondition();
    bool CarIsFarFromPropAndSpot();
    void StopRoutineIfRunning(RoutineHandle& handle);

    bool staticPartsDetached = false;
};
