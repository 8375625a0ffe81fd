// The physics world behind PhysicsWorld: the Bullet objects and our bookkeeping around them. Private to
// platform/physics/: this is the one header that includes Bullet.
//
// Every collider, body and wheel that takes part has a state record owned here; the component keeps a raw
// pointer to it, which the world clears when the component leaves. A dynamic or kinematic body is one
// btRigidBody with a compound of its solid colliders (its origin at the centre of mass, turned like the body's
// transform). A static collider is its own btCollisionObject. A trigger on a body is a separate kinematic,
// non-responding object that follows the body. Which collider belongs to which body is worked out again
// whenever something is added, removed or reshaped (the structure), before the next step or query.
#pragma once

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics.h"

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

// The furthest any cast reaches; keeps an infinite maximum distance from turning into NaN end points.
inline constexpr float kMaxQueryDistance = 100000.0f;
// Manifold points closer than this count as touching (contact hooks and trigger overlaps).
inline constexpr float kContactReportDistance = 0.01f;

struct BodyState;
struct ColliderState;
struct JointState;
struct WheelState;

enum class ObjectKind : int { StaticCollider, AttachedTrigger, Body };

// The user pointer of every Bullet collision object: what it stands for, and the values the pair filter and
// the surface combine callbacks need without touching components.
struct ObjectTag {
    ObjectKind kind = ObjectKind::StaticCollider;
    ColliderState* collider = nullptr;   // static collider or attached trigger
    BodyState* body = nullptr;           // the body, or the body an attached trigger follows
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;                // a non-kinematic body takes part
    bool stalePairs = false;             // reshaped or moved by hand since the last step: its pairs start anew
    float friction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// A collider's Bullet shape and the data it points into.
struct ShapeData {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTransform offset = btTransform::getIdentity();   // the shape's centre in the collider's transform frame
    float volume = 0.0f;
    Vector3 halfExtents;                               // of the shape's own box, for the inertia estimate
};

// A transform's pose relative to an ancestor, composed of the local values between them.
struct LocalPose {
    Vector3 position;
    Quaternion rotation;
};
LocalPose PoseBelow(const Transform& transform, const Transform& ancestor);

struct ColliderState {
    Collider* owner = nullptr;
    ShapeData shape;
    bool shapeDirty = true;
    bool hullOnly = false;               // the shape was built as a convex hull (mesh on a moving body)
    Vector3 builtScale{1.0f, 1.0f, 1.0f};
    BodyState* body = nullptr;           // attached body, for solids and triggers
    int childIndex = -1;                 // place in the body's compound (solids)
    std::unique_ptr<btCollisionObject> object;   // static collider or attached trigger
    ObjectTag tag;
    btTransform bodyLocal = btTransform::getIdentity();   // shape pose in the body's transform frame
    LocalPose poseBelowBody;             // its transform's pose below the body's when bodyLocal was taken
    Vector3 syncedPosition;              // world pose of the transform last given to the simulation
    Quaternion syncedRotation;
    bool inWorld = false;
    bool attachPending = false;          // its body and shape are looked at in the next structure update
    bool reshapePending = false;         // a riding trigger's new size or centre, for the next structure update
    bool watchingMoves = false;          // a static in the world: the moves of its transform are reported
    const PhysicMaterial* watchedSurface = nullptr;   // of a static, whose in-place edits are looked for
    std::uint8_t heard = 0;              // the contact hooks its receivers listen for (ContactHook bits)
    std::uint64_t heardEpoch = 0;        // the engine's component epoch + 1 when `heard` was worked out
    std::uint64_t order = 0;             // registration order: the order of WorldCore::colliders
    std::size_t index = 0;               // its slot in WorldCore::colliders
    std::uint64_t sequence = 0;          // the owner's, read here by the contact pass without touching it
    // A riding trigger's last pose check: its transform, that transform's world version and the object's update
    // revision. While all three stand, the object still stands where the transform puts it.
    const Transform* checkedTransform = nullptr;
    std::uint32_t checkedWorldVersion = 0;
    int checkedRevision = 0;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    const GameObject* object = nullptr;   // the owner's
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    std::vector<ColliderState*> solids;   // compound child order
    std::vector<ColliderState*> triggers;
    std::vector<WheelState*> wheels;
    Vector3 autoCenter;                   // centre of mass the colliders give, body-local
    Vector3 inertia{1.0f, 1.0f, 1.0f};
    Vector3 halfExtents;                  // of the solids' box around the centre of mass, body axes
    bool inWorld = false;
    bool needsRebuild = false;            // queued in WorldCore::rebuildQueue
    bool poseCheck = false;               // its parent body is looked for again before the poses are ordered
    // Poses of the body's transform (not of the centre of mass).
    Vector3 writtenPosition;              // what the world last wrote into the transform
    Quaternion writtenRotation;
    bool hasWritten = false;
    Vector3 previousPosition;             // simulated pose one step back, for interpolation
    Quaternion previousRotation;
    bool showsInterpolated = false;
    // The nearest body on an ancestor object: moving its transform drags this one's along, so poses go back
    // to transforms ancestors first and a dragged body is put back at its own pose.
    BodyState* parentBody = nullptr;
    bool placedThisPass = false;
    bool moveTargetSet = false;           // MovePosition / MoveRotation of a kinematic body
    Vector3 moveTargetPosition;
    Quaternion moveTargetRotation;
    // Velocities before the solve, for the relative velocity of contacts.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    btVector3 preCenter{0, 0, 0};
    std::size_t index = 0;
};

// Where a wheel is at the start of its solve, and the sizes the solve uses.
struct WheelFrame {
    Quaternion rotation;
    Vector3 up;              // the suspension axis
    Vector3 origin;          // the fully compressed wheel centre
    float travel = 0.0f;     // m; it and the radius are at least 0.1 mm
    float radius = 0.0f;
    float inertia = 0.0f;    // kg·m²
    int tireSubsteps = 1;    // of the tire friction, by the body's speed
};

struct JointState {
    ConfigurableJoint* owner = nullptr;   // one of the two
    HingeJoint* hinge = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* body = nullptr;        // the bodies the constraint ties, while it exists
    BodyState* connected = nullptr;   // null: the world
    bool hasRest = false;
    Quaternion restRotation;          // of the body in the connected body's axes (the world's without one)
    Vector3 connectedAnchor;          // a hinge's anchor and axis in the connected body's axes, once at rest
    Vector3 connectedAxis;
    std::size_t index = 0;
};

struct WheelState {
    WheelCollider* owner = nullptr;
    WheelFrame frame;                     // of the solve under way
    BodyState* body = nullptr;
    bool grounded = false;
    WheelHit hit;
    Ref<Collider> hitCollider;
    float compression = 0.0f;             // clamped to 0..1
    float sprungMass = 0.0f;
    float angularVelocity = 0.0f;         // rad/s
    float spinAngle = 0.0f;               // degrees
    Vector3 centerWorld;                  // wheel centre of the last solve
    std::size_t index = 0;
    bool attachPending = false;           // its body is looked for in the next structure update
};

Vector3 ClosestPointOnMesh(const CollisionMesh& mesh, const Vector3& scale, const Vector3& local, bool convex);

struct QueryFilter {
    std::uint32_t layerMask = ~0u;
    bool hitTriggers = true;
    const BodyState* ignoreBody = nullptr;
    bool acceptStartOverlap = false;   // wheel probes: a wheel already in the ground is fully compressed
    bool Accepts(const ColliderState& collider) const;
};

// Exact ray tests of boxes and spheres, in world space (queries.cpp); a ray that starts inside does not hit.
bool AnalyticShape(const btCollisionShape& shape);
bool RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal);

struct RawHit {
    float fraction = 0.0f;
    btVector3 point;
    btVector3 normal;
    ColliderState* collider = nullptr;
    int triangleIndex = -1;
};

// A collider pair, named by the creation sequence numbers of its colliders, the lower one first. The order of
// pairs, the side that is `a` and so the order of every contact and trigger hook follow it, never addresses:
// the same scene and inputs give the same hooks in the same order in any run.
struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};
struct RawContact {
    RawContact() {}   // made in place by the contact pass, which writes every field: not zeroed first
    PairKey key;
    std::uint32_t order = 0;   // place among the step's manifold points, kept within a pair
    ContactPoint point;        // as seen from key.a
    btVector3 impulseOnA{0, 0, 0};
};
// A run of read RawContacts of one pair, what they are sorted by, kept apart from the points so that sorting
// moves little.
struct RawContactRun {
    PairKey key;
    std::uint32_t order = 0;   // of the run's first point
    std::uint32_t count = 0;
};
// The colliders the points of a manifold name, as the contact pass last read them, for points of the child
// indices it read them at.
struct ManifoldSides {
    const btPersistentManifold* manifold = nullptr;   // null: not read
    int index0 = 0;
    int index1 = 0;
    bool touching = false;   // two distinct colliders, which can touch
    bool swapped = false;    // body 1's collider comes first in the pair
    PairKey key;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    std::uint32_t firstContact = 0;   // its touching points, in the list of contacts of the step they were read at
    std::uint32_t contactCount = 0;
};
// A run's place in pair order: its key and its index among the runs in reading order.
struct SortedRun {
    PairKey key;
    std::uint32_t run = 0;
};

// The contact hooks the receivers of each side of a pair listen for (ContactHook bits), as Heard answered them
// while WorldCore::HeardStamp() was `stamp`; a stamp of 0 was never asked.
struct PairHeard {
    std::uint64_t stamp = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
};

// A pair touching at the last step.
struct PairRecord {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    PairHeard heard;
};
enum class ContactPhase { Enter, Stay, Exit };
struct PendingEvent {
    PendingEvent() {}   // made in place by the contact pass: not zeroed before its fields are set
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    PairKey key;                    // of an enter or stay event
    PairHeard heard;                // its record's; what delivery reads first, with the above
    Ref<Collider> a;
    Ref<Collider> b;
    std::size_t firstContact = 0;   // into WorldCore::eventContacts, seen from a
    std::size_t contactCount = 0;
    Vector3 relativeVelocityOfB;    // velocity of b minus a
    Vector3 impulseOnA;
};

// The algorithm of box pairs: a plain overlap test when a trigger takes part, Bullet's box-box otherwise.
class BoxPairCreateFunc final : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;

private:
    btBoxBoxCollisionAlgorithm::CreateFunc solids;
};

// The algorithm of sphere and box pairs: a plain overlap test when a trigger takes part, the algorithm Bullet
// chose otherwise (`solids`, one order of the two shapes).
class SphereBoxPairCreateFunc final : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
    btCollisionAlgorithmCreateFunc* solids = nullptr;
};

// The algorithm of a body's compound against a box or sphere: a plain overlap test of each part when the other
// side is a trigger and the body is made of boxes and spheres, the algorithm Bullet chose otherwise (`solids`).
class CompoundTriggerPairCreateFunc final : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
    btCollisionAlgorithmCreateFunc* solids = nullptr;
    bool compoundFirst = true;
};

// The collision configuration with room in the dispatcher's pool for the trigger tests' algorithms, which are
// larger than some of Bullet's own.
btDefaultCollisionConstructionInfo CollisionConfigurationInfo();

// While enabled, the trigger tests' short ways are checked against the long ones, for tests (off in the game): every
// side taken as unchanged by its revision is also compared bit for bit, and every point written straight into a
// manifold is also added through a manifold result. Each difference is counted.
struct TriggerTestAudit {
    bool enabled = false;
    std::uint64_t mismatches = 0;
    std::uint64_t reachKept = 0;   // audited retests of a sphere and a box passed over, the sphere still in reach
};
TriggerTestAudit& TriggerTestAuditing();

// The trigger tests call this each time they write a manifold. One they alone write (`alone`: not also reworked by
// the algorithm of a body's compound, as a part's is) is not read again by the contact pass until they write it again.
void NoteTriggerManifoldWritten(btPersistentManifold& manifold, bool alone);

// The dispatcher's near callback: Bullet's, but a pair whose trigger test would keep its result is not dispatched.
void TriggerPairsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Whether the algorithm is one of the trigger tests above, which keep a result only while both sides are the shapes,
// sizes and poses they were tested at, and test again as soon as either side changed.
bool SelfCheckingTriggerAlgorithm(const btCollisionAlgorithm* algorithm);

// Bullet's island manager, whose passes before and after the island search walk only the world's rigid bodies, in
// the world's order, instead of every collision object. Static colliders and riding triggers are plain objects in
// no island: a full pass gives them their marks (no island, no solver body, whole hit fraction), and nothing else
// writes those, so they keep them. The first search after an object joins or leaves takes the full passes.
class SteppedIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
    void Forget() { listed = false; }
    bool fullPasses = false;        // every search takes the full passes (the check below)
    std::uint64_t shortSearches = 0;

private:
    std::vector<btCollisionObject*> bodies;   // every object but the plain static and kinematic ones, in order
    bool listed = false;
    bool fullSearch = false;                  // the search under way took the full passes
};

// While enabled, every island search runs a second time with the full passes and any difference in the objects'
// island marks or the islands found is counted (tests; off in the game).
struct IslandAudit {
    bool enabled = false;
    std::uint64_t mismatches = 0;
};

// Bullet's dynamics world, whose step leaves alone the bounds of kinematic and static objects that the world
// worked out after their last change of this step (a glider's or a riding sensor's, set where the step's sync
// put it). Only these stay: a moving body's bounds also cover where its motion is heading, which the step
// predicts first.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration);
    SteppedWorld(const SteppedWorld&) = delete;
    SteppedWorld& operator=(const SteppedWorld&) = delete;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    SteppedIslands islands;
    IslandAudit islandAudit;
    // Works out the object's bounds now; for a step under way they stand.
    void RefreshBounds(btCollisionObject& object);
    // From now until the next step, bounds worked out before count for nothing: a new step, or a change of
    // structure that may have reshaped or re-added objects.
    void ForgetBounds() { ++round; }
    // Whether the object's bounds were worked out for the step under way, after its last change.
    bool BoundsKnown(const btCollisionObject& object) const { return object.getUserIndex3() == round; }
    void updateAabbs() override;
    // A kinematic body placed where it already stood in the simulation (the world puts gliders there directly)
    // has not moved, so it keeps no velocity from the step; one moved towards a target gets it from the move.
    void saveKinematicState(btScalar timeStep) override;
    void calculateSimulationIslands() override;

private:
    // Each object's island, solver body and hit fraction, then the islands found.
    std::vector<int> IslandMarks();
    int round = 0;
};

// Bullet's hashed pair cache, which also knows each proxy's partners, so a proxy that leaves finds its own pairs
// at once instead of walking every pair of the world. Its pairs are cleaned, and then taken out, in the order
// Bullet's walk from the first pair up takes them: each removal moves the last pair into the hole, and a moved
// pair of the proxy is taken out in its new place next, so the pairs left stand in the same places.
// A proxy's partners are kept in a slot named by its object's user index, from just before the proxy is made (Track)
// until it is destroyed (Forget).
class ProxyPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    void cleanOverlappingPair(btBroadphasePair& pair, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void Track(btCollisionObject& object);
    void Forget(btCollisionObject& object);
    // Tests: each proxy's pairs cleaned or taken out the short way are also handled by Bullet's own walk on a copy
    // of the pairs, and every difference in the pairs cleaned and removed, their order or the pairs left is counted.
    bool crossCheck = false;
    std::uint64_t mismatches = 0;
    std::uint64_t shortWalks = 0;   // proxies whose pairs were handled the short way

private:
    int SlotOf(const btBroadphaseProxy& proxy) const;
    void Link(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);
    void Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);
    // The places of the proxy's pairs in the array, lowest first; false when the proxy is not tracked.
    bool FindPlaces(btBroadphaseProxy& proxy);
    void RemoveShort(btDispatcher* dispatcher);
    void ExpectWalk(btBroadphaseProxy& proxy, bool removing);
    void CompareWithWalk();
    std::vector<std::pair<int, int>> Layout() const;   // the unique ids of each pair, in the array's order
    bool tracking = true;   // false for the cross-check's copy, which takes Bullet's walks only
    std::vector<std::vector<btBroadphaseProxy*>> partners;   // by slot
    std::vector<int> freeSlots;
    std::vector<int> places;
    bool logging = false;
    std::vector<std::pair<int, int>> cleaned;   // while logging: the unique ids of each pair cleaned, in order
    std::vector<std::pair<int, int>> expectedCleaned;   // the cross-check's, by Bullet's walk
    std::vector<std::pair<int, int>> expectedLayout;
};

// Bullet's broadphase, which can be told to hand a ray or sweep only some of its proxies (`only`): those of them
// its own walk of both trees would reach, in the order it would reach them, and with the walk's own ray values.
// It also counts the static colliders' proxies made and destroyed, so an index of them knows when it is stale.
class QueryBroadphase final : public btDbvtBroadphase {
public:
    explicit QueryBroadphase(ProxyPairCache& cache) : btDbvtBroadphase(&cache), pairCache(cache) {}
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;

    std::uint64_t staticChanges = 0;
    std::vector<const btBroadphaseProxy*> bodyProxies;   // of the bodies in the world, in the order they came
    const std::vector<const btBroadphaseProxy*>* only = nullptr;
    const QueryFilter* onlyFilter = nullptr;   // the cast's filter while `only` is set

private:
    ProxyPairCache& pairCache;
    // A proxy's place in the walk: the tree, then the branches taken from the root, the second child first.
    bool WalkOrder(const btBroadphaseProxy& proxy, std::uint64_t& order) const;
    std::vector<std::pair<std::uint64_t, const btBroadphaseProxy*>> visits;
};

// The static colliders in the world by the layer they were added with; what a cast with a narrow layer mask hands
// the broadphase, with the bodies and riding triggers, instead of letting it walk every proxy along the way.
struct StaticsByLayer {
    std::uint64_t builtAt = ~0ull;   // the broadphase's staticChanges when built
    std::array<std::vector<const ColliderState*>, 32> layers;
};

class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(WorldCore& world) : core(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    WorldCore& core;
};

// A shared material used by static colliders, with the values they were last given.
struct SurfaceWatch {
    std::shared_ptr<PhysicMaterial> material;
    float friction = 0.0f;
    float bounciness = 0.0f;
    int users = 0;
};

// The transform watcher of its engine: structure changes and the sync of static colliders cost only what changed.
class WorldCore final : public TransformWatcher {
public:
    WorldCore(Engine& engine, PhysicsWorld& owner);
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    Engine& engine;
    PhysicsWorld& world;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerMasks{};   // bit j of entry i: layers i and j collide
    std::vector<std::pair<const Collider*, const Collider*>> ignoredPairs;
    std::unordered_map<std::string, std::shared_ptr<PhysicMaterial>> sharedMaterials;

    // Components arriving and leaving (world.cpp).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    void Register(ConfigurableJoint& joint);
    void Unregister(ConfigurableJoint& joint);
    void Register(HingeJoint& joint);
    void Unregister(HingeJoint& joint);
    // A joint's bodies or settings changed: it is set up again before the next step. A new connection starts
    // from a new rest turn.
    void MarkJointDirty(JointState& joint, bool connectionChanged);
    void MarkShapeDirty(Collider& collider);
    void MarkBodyDirty(BodyState& body);
    // Pairs of an object marked stale are cleaned in one pass just before the next step.
    void MarkPairsStale(ObjectTag& tag);
    void ForgetStalePairs(ObjectTag& tag);
    void CleanStalePairs();
    void MarkFiltersDirty() { filtersDirty = true; }
    // A collider's shared material was replaced.
    void SurfaceChanged(ColliderState& collider);
    void TransformMoved(Transform& transform) override;
    void HierarchyChanged(Transform& transform) override;
    void LayerChanged(GameObject& object) override;
    void TransformGone(Transform& transform) override;
    // Brings attachments, shapes and filters up to date; cheap when nothing changed.
    void EnsureStructure();

    // The frame (world.cpp).
    void RestoreSimulatedPoses();
    void Simulate(float step);
    void Interpolate();

    // Bodies (body.cpp).
    void ApplyBodySettings(BodyState& body);
    void UpdateMassProperties(BodyState& body);
    void SetBodyPose(BodyState& body, const Vector3& position, const Quaternion& rotation);
    Vector3 BodyPosition(const BodyState& body) const;
    Quaternion BodyRotation(const BodyState& body) const;
    btVector3 CenterOffset(const BodyState& body) const;   // body-local centre of mass

    // Shapes (shapes.cpp).
    void BuildShape(ColliderState& state, bool forceHull);
    // Box shapes and collision objects of colliders that left are kept and made anew in place, so pooled
    // objects coming back into play allocate nothing.
    std::unique_ptr<btCollisionShape> NewBox(const btVector3& halfExtents);
    std::unique_ptr<btCollisionObject> NewObject();
    void KeepSpareParts(ColliderState& collider);
    static bool ResizeBoxInPlace(ColliderState& state);
    static void ApplySurface(ColliderState& state, btCollisionObject& object);
    btTransform ColliderWorldTransform(const ColliderState& state) const;

    // Contacts (contacts.cpp).
    void GatherContacts();
    void Deliver();
    void ForgetPairsOf(const Collider& collider);

    // Wheels (wheels.cpp).
    void SimulateWheels(float step);

    // Queries (queries.cpp).
    bool RayClosest(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit) const;
    // The same as RayClosest, for short rays: through the broadphase by the ray's box.
    bool ProbeRay(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit) const;
    // Short rays in one place (the wheels of a body): the broadphase is asked once for the proxies of a box
    // around all of them, and each ray then tests those of its own box, with ProbeRay's result.
    void GatherCandidates(const btVector3& low, const btVector3& high,
                          std::vector<const btBroadphaseProxy*>& candidates) const;
    bool ProbeRayAmong(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit,
                       std::span<const btBroadphaseProxy* const> candidates) const;
    void RayAll(const btVector3& from, const btVector3& to, const QueryFilter& filter, std::vector<RawHit>& hits) const;
    bool SweepClosest(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                      const QueryFilter& filter, RawHit& hit) const;
    void SweepAll(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                  const QueryFilter& filter, std::vector<RawHit>& hits) const;
    QueryFilter MakeFilter(std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    // Tests: each cast also runs the plain way, every body handed to Bullet whole and the broadphase walking all
    // of its proxies, and every answer that differs in any bit is counted.
    bool crossCheckQueries = false;
    mutable std::uint64_t queryMismatches = 0;
    mutable std::uint64_t directCasts = 0;   // casts handed only the proxies their mask can take
    // Tests: a step that keeps last step's order of the contact runs also sorts them, every manifold point read
    // with the sides kept for its manifold also looks its colliders up, and any difference is counted.
    bool crossCheckContacts = false;
    std::uint64_t contactMismatches = 0;
    std::uint64_t keptContactOrders = 0;
    std::uint64_t knownManifoldSides = 0;
    std::uint64_t keptManifoldPoints = 0;
    mutable std::uint64_t sweepPartsPassed = 0;   // body parts a closest-hit sweep could not reach in time
    static RaycastHit ToHit(const RawHit& raw, float length);
    // Tests: every contact event passed over as heard by nobody is also asked the plain way; differences are counted.
    bool crossCheckHeard = false;
    std::uint64_t heardMismatches = 0;
    // Tests: the wheel probes' candidates gathered together are also gathered body by body, and every list that
    // differs is counted.
    bool crossCheckWheelCandidates = false;
    std::uint64_t wheelCandidateMismatches = 0;
    // Tests: riding triggers passed over by their last pose check are also placed the full way, and every pose
    // that differs in any bit is counted.
    bool crossCheckRidingPoses = false;
    std::uint64_t ridingPoseMismatches = 0;
    std::uint64_t ridingPosesKept = 0;

    // Tests: every collider arriving or leaving also updates a plain list the old way (appended, or found and
    // erased), and every time the world's list with its empty slots passed over differs from it, or a collider's
    // slot does not hold it, is counted.
    bool crossCheckColliderSlots = false;
    std::uint64_t colliderSlotMismatches = 0;

    // Pair rules shared by the broadphase filter and the wheel probes.
    bool LayersCollide(int a, int b) const { return (layerMasks[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u; }
    bool ShouldPair(const ObjectTag& a, const ObjectTag& b) const;
    // The collider a Bullet object and child or triangle index stand for.
    static ColliderState* ColliderOf(const btCollisionObject* object, int childIndex);
    // The nearest simulated body on the object or a parent.
    BodyState* NearestBody(const GameObject& object) const;

    btDiscreteDynamicsWorld& dynamics() { return *dynamicsWorld; }
    const btDiscreteDynamicsWorld& dynamics() const { return *dynamicsWorld; }

    // In registration order. A collider that leaves empties its slot, which every walk passes over; the empty
    // slots are taken out, the others keeping their order, once they are half the list.
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<WheelState>> wheels;
    std::vector<std::unique_ptr<JointState>> joints;
    std::vector<BodyState*> poseOrder;   // ancestors before descendants, then by registration
    std::uint64_t stepCount = 0;
    std::uint64_t shapeBuilds = 0;       // collider shapes built so far
    std::uint64_t bodyRebuilds = 0;      // body compounds put together again so far
    std::uint64_t attachmentChecks = 0;  // colliders looked at by structure updates so far
    std::uint64_t staticSyncs = 0;       // static colliders whose pose steps compared so far

private:
    friend class ::PhysicsWorld;
    void ResolveAttachments();
    void ListWheel(WheelState& wheel, BodyState* body);
    void MarkAttachPending(ColliderState& collider);
    void MarkWheelPending(WheelState& wheel);
    void MarkPoseCheck(BodyState& body);
    // Every collider, wheel and body on the transform and below is looked at in the next structure update.
    void MarkSubtree(const Transform& top);
    void WatchMoves(ColliderState& collider);
    void UnwatchMoves(ColliderState& collider);
    void SyncMovedStatics();
    void SyncStaticsBelow(const Transform& top);
    void SyncStatic(ColliderState& collider);
    void SyncStaticSurfaces();
    void SyncStaticLayers();
    void SyncRidingTrigger(ColliderState& collider);
    bool RidingPoseStands(const ColliderState& collider);
    bool RidesAlone(const ColliderState& collider) const;
    void ReshapeRidingTriggers();
    void ReshapeRidingTrigger(ColliderState& collider);
    void RebuildBody(BodyState& body);
    void CompactColliders();
    void CheckColliderSlots(ColliderState* arrived, const ColliderState* left);
    void AddObject(ColliderState& collider);
    void RemoveObject(ColliderState& collider);
    void AddBody(BodyState& body);
    void RemoveBody(BodyState& body);
    void ReaddAll();
    void SyncIn(float step);
    void IntegrateForces(float step);
    void SnapshotVelocities();
    void AfterStep(float step);
    bool MovedInsideBody(BodyState& body);
    void ClampFastMotion(BodyState& body);
    void WriteBack(BodyState& body);
    void UpdateSprungMasses(BodyState& body);
    // Joints (joints.cpp).
    void RemoveJointConstraints();
    void RemoveJointsOf(const BodyState& body);
    // Sets every joint up again when anything they hang on changed.
    void BuildJointConstraints();
    void BuildJoint(JointState& joint);
    void BuildHinge(JointState& joint);
    JointState& AddJoint();
    void RemoveJoint(JointState& joint);
    void OrderPoses();
    // Puts a body dragged by an ancestor's move in this pass back at the pose it last showed.
    bool KeepDraggedPose(BodyState& body);
    void SolveWheel(WheelState& wheel, float step);
    static WheelFrame FrameOf(const WheelState& wheel);
    bool WheelsRun(BodyState& body);
    void PrepareWheelBodies();
    void WalkForProbes(const btDbvt& tree, std::size_t first, std::size_t count);
    void CrossCheckWheelCandidates(const BodyState& body);
    static bool ProbesBox(const BodyState& body, btVector3& low, btVector3& high);
    void GatherWheelCandidates(const BodyState& body, std::vector<const btBroadphaseProxy*>& candidates) const;
    bool ProbeGround(const WheelState& wheel, RawHit& hit, float& drop) const;
    void DetachAll();
    void ReadManifolds();
    void SortRuns();
    static ManifoldSides SidesOf(const btPersistentManifold& manifold, const btManifoldPoint& point);
    ManifoldSides KnownSides(const btPersistentManifold& manifold) const;
    void ReadPoints(const btPersistentManifold& manifold, ManifoldSides& sides, std::vector<RawContact>& out);
    void TakeLastPoints(const btPersistentManifold& manifold, ManifoldSides& sides);
    void CheckContactOrder();
    static PairRecord NewPair(const RawContact& contact);
    static bool Heard(Collider& collider, ContactHook hook);
    static std::uint8_t HeardHooks(Collider& collider);
    // Changes whenever any Heard answer may: components come or go, or a collider changes body.
    std::uint64_t HeardStamp() const;
    std::uint64_t heardResets = 0;
    // Whether nobody on either side of an enter or stay event listens for its hook, by its pair's kept answers.
    bool Unheard(const PendingEvent& event, ContactHook hook);
    void TouchEvent(PendingEvent& event, const PairRecord& record, bool known, std::size_t first, std::size_t last);

    btDefaultCollisionConfiguration configuration{CollisionConfigurationInfo()};
    btCollisionDispatcher dispatcher{&configuration};
    ProxyPairCache pairCache;
    QueryBroadphase broadphase{pairCache};
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<SteppedWorld> dynamicsWorld;
    OverlapFilter overlapFilter{*this};
    BoxPairCreateFunc boxPairs;
    SphereBoxPairCreateFunc sphereBoxPairs;
    SphereBoxPairCreateFunc boxSpherePairs;
    std::array<CompoundTriggerPairCreateFunc, 4> compoundTriggerPairs;   // compound with box, sphere; either way
    bool structureDirty = false;
    bool filtersDirty = false;
    bool jointsDirty = false;

    // Contact bookkeeping, reused from step to step.
    std::vector<RawContact> readContacts;   // the step's manifold points in reading order
    std::vector<RawContact> previousContacts;   // last step's
    std::vector<RawContact> checkedContacts;    // the cross-check's
    std::vector<RawContactRun> rawContactRuns;
    std::vector<SortedRun> sortedRuns;   // the runs in pair order, kept for the next step
    std::vector<SortedRun> sortedRunsSpare;
    std::vector<ManifoldSides> manifoldSides;   // by place in the dispatcher's list, whose companion ids lead here
    std::vector<ManifoldSides> nextManifoldSides;
    std::vector<PairRecord> pairs;       // sorted by key
    std::vector<PairRecord> nextPairs;   // the pairs of the step being gathered
    std::vector<PendingEvent> events;
    std::vector<PendingEvent> exits;
    std::vector<ContactPoint> eventContacts;
    std::vector<ContactPoint> flippedContacts;
    std::vector<Ref<Component>> receivers;
    std::uint64_t nextColliderSequence = 1;
    std::uint64_t nextColliderOrder = 1;
    std::size_t emptyColliderSlots = 0;
    std::vector<ColliderState*> plainColliders;   // the cross-check's
    // The objects that hold a registered body, with how many, by address (looked up only, never walked in
    // order): the search for a collider's body asks only these for their components.
    std::vector<std::pair<const GameObject*, int>> bodyObjects;
    static bool HolderBefore(const std::pair<const GameObject*, int>& entry, const GameObject* object);
    bool HoldsBody(const GameObject& object) const;
    void ForgetBodyObject(const GameObject& object);
    std::vector<std::unique_ptr<ColliderState>> spareColliders;
    std::vector<std::unique_ptr<BodyState>> spareBodies;
    std::vector<std::unique_ptr<WheelState>> spareWheels;
    std::vector<std::unique_ptr<btCollisionShape>> spareBoxes;
    std::vector<std::unique_ptr<btCollisionObject>> spareObjects;
    template <class State>
    static std::unique_ptr<State> TakeSpare(std::vector<std::unique_ptr<State>>& spares);
    static void ResetKeepingRoom(BodyState& body);
    std::vector<ObjectTag*> staleTags;   // those whose stalePairs is set
    std::vector<const btBroadphaseProxy*> staleProxies;   // of their objects, while their pairs are cleaned
    // The colliders that change body or shape in the structure update under way, with their new body.
    std::vector<std::pair<ColliderState*, BodyState*>> attachmentMoves;
    // What the next structure update looks at: only these, never the whole world.
    std::vector<ColliderState*> pendingColliders;
    std::vector<ColliderState*> pendingReshapes;   // riding triggers given a new size or centre, each once
    std::vector<WheelState*> pendingWheels;
    std::vector<BodyState*> rebuildQueue;
    std::vector<BodyState*> poseChecks;
    bool posesDirty = false;
    // Transforms with static colliders at or below them moved since the last step.
    std::vector<Transform*> movedTransforms;
    std::vector<ColliderState*> ridingTriggers;   // in registration order
    std::vector<SurfaceWatch> staticSurfaces;
    // Objects given another layer since the last step; past the room kept for them, every static is looked at.
    std::vector<Ref<GameObject>> relayered;
    bool relayeredOverflow = false;
    // Casts with a narrow layer mask (queries.cpp): the proxies they hand the broadphase, and back to the walk.
    void NarrowWalk(const QueryFilter& filter) const;
    void WidenWalk() const;
    mutable StaticsByLayer staticsByLayer;
    mutable std::vector<const btBroadphaseProxy*> maskCandidates;
    // Proxies under the ray-probing wheels of the body being solved; empty otherwise.
    std::vector<const btBroadphaseProxy*> wheelCandidates;
    // The step's bodies whose wheels run, in the bodies' order, each with its place in probeBoxes (-1: no ray
    // probes), and the proxies under each box, gathered in one walk.
    std::vector<std::pair<BodyState*, int>> preparedWheelBodies;
    std::vector<btDbvtVolume> probeBoxes;
    std::vector<std::vector<const btBroadphaseProxy*>> probeCandidates;
    std::vector<std::pair<const btDbvtNode*, std::uint64_t>> probeWalk;
};

}   // namespace physics_detail
