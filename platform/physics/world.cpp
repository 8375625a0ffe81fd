// The world's life and structure: the Bullet world, components arriving and leaving, and the rebuild that works
// out which collider belongs to which body.
#include "platform/physics/world_core.h"

#include <algorithm>
#include <functional>

namespace physics_detail {

namespace {
constexpr std::size_t kBodyPartsRoom = 8;    // solids, triggers and wheels a body's lists keep room for
constexpr std::size_t kRelayeredRoom = 256;  // objects given a new layer between two steps

// Colliders in the order they took part.
bool RegisteredBefore(const ColliderState* a, const ColliderState* b)
{
    return a->order < b->order;
}

// Bodies and wheels in the order of the world's lists of them.
template <class State>
bool ListedBefore(const State* a, const State* b)
{
    return a->index < b->index;
}

// Puts a record in a queue once, until the queue is worked through and the flag cleared.
template <class State>
void QueueOnce(bool& queued, std::vector<State*>& queue, State& state)
{
    if (queued) return;
    queued = true;
    queue.push_back(&state);
}
}   // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* tag0 = static_cast<const ObjectTag*>(object0->getUserPointer());
    const auto* tag1 = static_cast<const ObjectTag*>(object1->getUserPointer());
    return tag0 && tag1 && core.ShouldPair(*tag0, *tag1);
}

void InstallSurfaceCombiners();

WorldCore::WorldCore(Engine& owningEngine, PhysicsWorld& owner) : engine(owningEngine), world(owner)
{
    layerMasks.fill(~0u);
    dynamicsWorld = std::make_unique<SteppedWorld>(&dispatcher, &broadphase, &solver, &configuration);
    // Gravity, forces and drag are integrated by the world itself before the solve (see Simulate), so Bullet
    // sees bodies with their velocities already updated.
    dynamicsWorld->setGravity(btVector3(0, 0, 0));
    dynamicsWorld->getPairCache()->setOverlapFilterCallback(&overlapFilter);
    dispatcher.setNearCallback(&TriggerPairsNearCallback);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxPairs);
    sphereBoxPairs.solids = configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    boxSpherePairs.solids = configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBoxPairs);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSpherePairs);
    int pairing = 0;
    for (const int other : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
        for (const bool compoundFirst : {true, false}) {
            CompoundTriggerPairCreateFunc& create = compoundTriggerPairs[static_cast<std::size_t>(pairing++)];
            const int first = compoundFirst ? COMPOUND_SHAPE_PROXYTYPE : other;
            const int second = compoundFirst ? other : COMPOUND_SHAPE_PROXYTYPE;
            create.compoundFirst = compoundFirst;
            create.solids = configuration.getCollisionAlgorithmCreateFunc(first, second);
            dispatcher.registerCollisionCreateFunc(first, second, &create);
        }
    }
    dynamicsWorld->getSolverInfo().m_numIterations = 10;
    // Only moving objects get new bounds each step; the world refreshes a static's bounds when it moves one.
    dynamicsWorld->setForceUpdateAllAabbs(false);
    // Moving objects' bounds are kept a little larger in the direction they move, so the broadphase does not have
    // to re-sort them at every step.
    broadphase.setVelocityPrediction(0.5f);
    InstallSurfaceCombiners();
    engine.SetTransformWatcher(this);
    // Room for the bookkeeping of a busy scene (a fleet of cars), so steps and structure updates do not allocate
    // as they reach new highs.
    for (auto* list : {&pendingColliders, &pendingReshapes, &ridingTriggers}) list->reserve(256);
    pendingWheels.reserve(256);
    rebuildQueue.reserve(64);
    poseChecks.reserve(64);
    attachmentMoves.reserve(256);
    movedTransforms.reserve(256);
    staleProxies.reserve(256);
    relayered.reserve(kRelayeredRoom);
    wheelCandidates.reserve(128);
    for (auto* list : {&readContacts, &previousContacts}) list->reserve(8192);
    rawContactRuns.reserve(4096);
    for (auto* list : {&sortedRuns, &sortedRunsSpare}) list->reserve(4096);
    for (auto* list : {&manifoldSides, &nextManifoldSides}) list->reserve(4096);
    for (auto* list : {&pairs, &nextPairs}) list->reserve(2048);
    for (auto* list : {&events, &exits}) list->reserve(2048);
    eventContacts.reserve(2048);
    spareBoxes.reserve(1024);
    spareObjects.reserve(1024);
}

WorldCore::~WorldCore()
{
    DetachAll();
    if (engine.transformWatcher() == this) engine.SetTransformWatcher(nullptr);
}

void WorldCore::DetachAll()
{
    RemoveJointConstraints();
    for (auto& joint : joints) {
        if (joint->owner) {
            joint->owner->state = nullptr;
            joint->owner->world = nullptr;
        } else {
            joint->hinge->state = nullptr;
            joint->hinge->world = nullptr;
        }
    }
    joints.clear();
    poseOrder.clear();
    bodyObjects.clear();
    for (Transform* moved : movedTransforms) moved->TakeMoveReport();
    movedTransforms.clear();
    for (auto& wheel : wheels) {
        wheel->owner->transform().AddWatched(-1, 0);
        wheel->owner->wheel = nullptr;
    }
    for (auto& collider : colliders) {
        if (!collider) continue;
        RemoveObject(*collider);
        collider->owner->transform().AddWatched(-1, 0);
        collider->owner->state = nullptr;
        collider->owner->world = nullptr;
    }
    for (auto& body : bodies) {
        RemoveBody(*body);
        body->owner->transform().AddWatched(-1, 0);
        body->owner->state = nullptr;
        body->owner->world = nullptr;
    }
    pendingColliders.clear();
    pendingWheels.clear();
    rebuildQueue.clear();
    poseChecks.clear();
    for (auto& wheel : wheels) wheel->owner->world = nullptr;
    wheels.clear();
    colliders.clear();
    emptyColliderSlots = 0;
    plainColliders.clear();
    bodies.clear();
    staleTags.clear();
    spareColliders.clear();
    spareBodies.clear();
    spareWheels.clear();
}

// ---- arriving and leaving ----

// State records are kept for reuse, so pooled objects going in and out of play allocate nothing.
template <class State>
std::unique_ptr<State> WorldCore::TakeSpare(std::vector<std::unique_ptr<State>>& spares)
{
    if (spares.empty()) return std::make_unique<State>();
    std::unique_ptr<State> state = std::move(spares.back());
    spares.pop_back();
    return state;
}

void WorldCore::ResetKeepingRoom(BodyState& body)
{
    std::vector<ColliderState*> solids = std::move(body.solids);
    std::vector<ColliderState*> triggers = std::move(body.triggers);
    std::vector<WheelState*> bodyWheels = std::move(body.wheels);
    body = BodyState{};
    solids.clear();
    triggers.clear();
    bodyWheels.clear();
    body.solids = std::move(solids);
    body.triggers = std::move(triggers);
    body.wheels = std::move(bodyWheels);
}

void WorldCore::Register(Collider& collider)
{
    if (collider.sequence == 0) collider.sequence = nextColliderSequence++;
    auto state = TakeSpare(spareColliders);
    state->owner = &collider;
    state->order = nextColliderOrder++;
    state->sequence = collider.sequence;
    state->index = colliders.size();
    state->tag.collider = state.get();
    collider.state = state.get();
    ColliderState& added = *state;
    colliders.push_back(std::move(state));
    if (crossCheckColliderSlots) CheckColliderSlots(&added, nullptr);
    collider.transform().AddWatched(1, 0);
    MarkAttachPending(added);
}

void WorldCore::Unregister(Collider& collider)
{
    ColliderState* state = collider.state;
    if (!state) return;
    ForgetPairsOf(collider);
    // Ignoring a pair lasts while both colliders take part.
    std::erase_if(ignoredPairs, [&](const auto& pair) { return pair.first == &collider || pair.second == &collider; });
    if (state->attachPending) std::erase(pendingColliders, state);
    if (state->reshapePending) std::erase(pendingReshapes, state);
    RemoveObject(*state);
    collider.transform().AddWatched(-1, 0);
    ForgetStalePairs(state->tag);
    if (BodyState* body = state->body) {
        MarkBodyDirty(*body);
        std::erase(body->solids, state);
        std::erase(body->triggers, state);
    }
    // The others keep their order: each body's collider list follows it, and a body that is not rebuilt keeps
    // its compound's child indices, which must go on naming the same colliders.
    collider.state = nullptr;
    std::unique_ptr<ColliderState> freed = std::move(colliders[state->index]);
    if (++emptyColliderSlots * 2 > colliders.size()) CompactColliders();
    if (crossCheckColliderSlots) CheckColliderSlots(nullptr, state);
    KeepSpareParts(*freed);
    *freed = ColliderState{};
    spareColliders.push_back(std::move(freed));
    structureDirty = true;
}

void WorldCore::CompactColliders()
{
    std::erase(colliders, nullptr);
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->index = i;
    emptyColliderSlots = 0;
}

void WorldCore::CheckColliderSlots(ColliderState* arrived, const ColliderState* left)
{
    if (arrived) plainColliders.push_back(arrived);
    if (left) {
        const auto place = std::find(plainColliders.begin(), plainColliders.end(), left);
        if (place == plainColliders.end()) {
            ++colliderSlotMismatches;
        } else {
            plainColliders.erase(place);
        }
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (!colliders[i]) continue;
        const bool same = next < plainColliders.size() && colliders[i].get() == plainColliders[next];
        if (!same || colliders[i]->index != i) ++colliderSlotMismatches;
        ++next;
    }
    if (next != plainColliders.size()) ++colliderSlotMismatches;
}

void WorldCore::Register(Rigidbody& rigidbody)
{
    auto state = TakeSpare(spareBodies);
    state->owner = &rigidbody;
    state->index = bodies.size();
    state->tag.kind = ObjectKind::Body;
    state->tag.body = state.get();
    state->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, state->compound.get());
    state->body = std::make_unique<btRigidBody>(info);
    state->body->setUserPointer(&state->tag);
    rigidbody.state = state.get();
    BodyState& body = *state;
    // A recycled record keeps its lists' room; this makes it enough for any car's parts.
    body.solids.reserve(kBodyPartsRoom);
    body.triggers.reserve(kBodyPartsRoom);
    body.wheels.reserve(kBodyPartsRoom);
    bodies.push_back(std::move(state));
    body.object = &rigidbody.gameObject();
    const auto holder = std::lower_bound(bodyObjects.begin(), bodyObjects.end(), body.object, HolderBefore);
    if (holder != bodyObjects.end() && holder->first == body.object) {
        ++holder->second;
    } else {
        bodyObjects.insert(holder, {body.object, 1});
    }
    Transform& transform = rigidbody.transform();
    body.previousPosition = transform.position();
    body.previousRotation = transform.rotation();
    ApplyBodySettings(body);
    SetBodyPose(body, body.previousPosition, body.previousRotation);
    body.body->setLinearVelocity(ToBt(rigidbody.pendingVelocity));
    body.body->setAngularVelocity(ToBt(rigidbody.pendingAngularVelocity));
    transform.AddWatched(1, 0);
    MarkBodyDirty(body);
    // The colliders, wheels and bodies below may now belong to this body.
    MarkSubtree(transform);
}

void WorldCore::Unregister(Rigidbody& rigidbody)
{
    BodyState* state = rigidbody.state;
    if (!state) return;
    rigidbody.pendingVelocity = FromBt(state->body->getLinearVelocity());
    rigidbody.pendingAngularVelocity = FromBt(state->body->getAngularVelocity());
    RemoveJointsOf(*state);
    std::erase(poseOrder, state);
    if (state->needsRebuild) std::erase(rebuildQueue, state);
    if (state->poseCheck) std::erase(poseChecks, state);
    for (auto& body : bodies) {
        if (body->parentBody != state) continue;
        body->parentBody = nullptr;
        MarkPoseCheck(*body);
    }
    RemoveBody(*state);
    ForgetStalePairs(state->tag);
    ForgetBodyObject(*state->object);
    // Its colliders become static or join a body further up at the next rebuild; their trigger objects follow
    // no body any more.
    for (const auto* list : {&state->solids, &state->triggers}) {
        for (ColliderState* collider : *list) {
            RemoveObject(*collider);
            collider->body = nullptr;
            collider->childIndex = -1;
            collider->shapeDirty = true;
            MarkAttachPending(*collider);
        }
    }
    for (WheelState* wheel : state->wheels) {
        wheel->body = nullptr;
        MarkWheelPending(*wheel);
    }
    rigidbody.transform().AddWatched(-1, 0);
    const std::size_t index = state->index;
    rigidbody.state = nullptr;
    std::swap(bodies[index], bodies.back());
    bodies[index]->index = index;
    std::unique_ptr<BodyState> freed = std::move(bodies.back());
    bodies.pop_back();
    ResetKeepingRoom(*freed);
    spareBodies.push_back(std::move(freed));
    posesDirty = true;
    structureDirty = true;
}

void WorldCore::Register(WheelCollider& wheelCollider)
{
    auto state = TakeSpare(spareWheels);
    state->owner = &wheelCollider;
    state->index = wheels.size();
    wheelCollider.wheel = state.get();
    WheelState& added = *state;
    wheels.push_back(std::move(state));
    wheelCollider.transform().AddWatched(1, 0);
    MarkWheelPending(added);
}

void WorldCore::Unregister(WheelCollider& wheelCollider)
{
    WheelState* state = wheelCollider.wheel;
    if (!state) return;
    if (state->attachPending) std::erase(pendingWheels, state);
    if (state->body) std::erase(state->body->wheels, state);
    wheelCollider.transform().AddWatched(-1, 0);
    const std::size_t index = state->index;
    wheelCollider.wheel = nullptr;
    std::swap(wheels[index], wheels.back());
    wheels[index]->index = index;
    // A body lists its wheels by their place in the world's list, which the swap changed for the one moved.
    if (BodyState* body = wheels[index]->body) {
        std::sort(body->wheels.begin(), body->wheels.end(), ListedBefore<WheelState>);
    }
    std::unique_ptr<WheelState> freed = std::move(wheels.back());
    wheels.pop_back();
    *freed = WheelState{};
    spareWheels.push_back(std::move(freed));
    structureDirty = true;
}

// A trigger riding on a body is an object of its own outside the body's compound, so a new size or centre
// only swaps its shape: the body keeps its velocity and sleep, and no other collider is looked at. The swap
// waits for the next step or query, so a size and a centre set one after the other cost one.
void WorldCore::MarkShapeDirty(Collider& collider)
{
    ColliderState* state = collider.state;
    if (!state) return;
    if (state->reshapePending || RidesAlone(*state)) {
        QueueOnce(state->reshapePending, pendingReshapes, *state);
        return;
    }
    state->shapeDirty = true;
    MarkAttachPending(*state);
}

bool WorldCore::RidesAlone(const ColliderState& collider) const
{
    return !collider.shapeDirty && collider.body && collider.inWorld && collider.object && collider.owner->isTrigger();
}

// A trigger that no longer rides alone by the time its swap comes is built again with the structure.
void WorldCore::ReshapeRidingTriggers()
{
    for (ColliderState* collider : pendingReshapes) {
        collider->reshapePending = false;
        if (RidesAlone(*collider)) {
            ReshapeRidingTrigger(*collider);
            continue;
        }
        collider->shapeDirty = true;
        MarkAttachPending(*collider);
    }
    pendingReshapes.clear();
}

void WorldCore::ReshapeRidingTrigger(ColliderState& collider)
{
    ShapeData previous;   // outlives the pairs' algorithms, which may still point at it
    if (!ResizeBoxInPlace(collider)) {
        previous = std::move(collider.shape);
        BuildShape(collider, collider.hullOnly);
        collider.object->setCollisionShape(collider.shape.shape.get());
    }
    ++shapeBuilds;
    collider.builtScale = collider.owner->transform().lossyScale();
    btCollisionObject& object = *collider.object;
    // The pairs start again at the next step, as after a re-add: no contact point of the old shape lingers.
    MarkPairsStale(collider.tag);
    object.setWorldTransform(ColliderWorldTransform(collider));
    dynamicsWorld->RefreshBounds(object);
}

namespace {
// Drops the algorithms (and so the contact points) of every pair of an object reshaped or moved by hand since
// the last step, as cleaning each object's pairs at once would, in a single pass however many there were. The
// trigger tests check their sides themselves (a moved or reshaped side is tested anew), so theirs stay. The stale
// objects are known by their proxies, sorted by address for the look-up only: the pairs are cleaned in the
// cache's own order.
class StalePairsCleaner final : public btOverlapCallback {
public:
    StalePairsCleaner(btOverlappingPairCache& pairCache, btDispatcher& pairDispatcher,
                      std::span<const btBroadphaseProxy* const> staleProxies)
        : cache(pairCache), dispatcher(pairDispatcher), stale(staleProxies)
    {
        for (const btBroadphaseProxy* proxy : stale) marks[Mark(proxy) / 64] |= std::uint64_t{1} << (Mark(proxy) % 64);
    }
    bool processOverlap(btBroadphasePair& pair) override
    {
        if (!Stale(pair.m_pProxy0) && !Stale(pair.m_pProxy1)) return false;
        if (!SelfCheckingTriggerAlgorithm(pair.m_algorithm)) cache.cleanOverlappingPair(pair, &dispatcher);
        return false;
    }

private:
    // A mark per hash of a stale proxy's address: a proxy whose mark is clear is not stale, which tells most pairs
    // apart without a search. Only how fast a pair is told depends on the address.
    static std::size_t Mark(const btBroadphaseProxy* proxy)
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(proxy) * 0x9E3779B97F4A7C15ull) >> 52);
    }
    bool Stale(const btBroadphaseProxy* proxy) const
    {
        if (!(marks[Mark(proxy) / 64] >> (Mark(proxy) % 64) & 1u)) return false;
        return std::binary_search(stale.begin(), stale.end(), proxy);
    }
    btOverlappingPairCache& cache;
    btDispatcher& dispatcher;
    std::span<const btBroadphaseProxy* const> stale;
    std::array<std::uint64_t, 64> marks{};
};

const btCollisionObject* StalePairsObjectOf(const ObjectTag& tag)
{
    if (tag.kind == ObjectKind::Body) return tag.body->body.get();
    return tag.collider->object.get();
}
}   // namespace

void WorldCore::MarkPairsStale(ObjectTag& tag)
{
    if (tag.stalePairs) return;
    tag.stalePairs = true;
    staleTags.push_back(&tag);
}

void WorldCore::ForgetStalePairs(ObjectTag& tag)
{
    if (!tag.stalePairs) return;
    tag.stalePairs = false;
    std::erase(staleTags, &tag);
}

void WorldCore::CleanStalePairs()
{
    if (staleTags.empty()) return;
    staleProxies.clear();
    for (const ObjectTag* tag : staleTags) {
        const btCollisionObject* object = StalePairsObjectOf(*tag);
        if (object && object->getBroadphaseHandle()) staleProxies.push_back(object->getBroadphaseHandle());
    }
    std::sort(staleProxies.begin(), staleProxies.end(), std::less<>());
    btOverlappingPairCache& cache = *dynamicsWorld->getPairCache();
    StalePairsCleaner cleaner(cache, dispatcher, staleProxies);
    cache.processAllOverlappingPairs(&cleaner, &dispatcher);
    for (ObjectTag* tag : staleTags) tag->stalePairs = false;
    staleTags.clear();
}

void WorldCore::MarkBodyDirty(BodyState& body)
{
    structureDirty = true;
    QueueOnce(body.needsRebuild, rebuildQueue, body);
}

void WorldCore::MarkAttachPending(ColliderState& collider)
{
    structureDirty = true;
    QueueOnce(collider.attachPending, pendingColliders, collider);
}

void WorldCore::MarkWheelPending(WheelState& wheel)
{
    structureDirty = true;
    QueueOnce(wheel.attachPending, pendingWheels, wheel);
}

void WorldCore::MarkPoseCheck(BodyState& body)
{
    structureDirty = true;
    posesDirty = true;
    QueueOnce(body.poseCheck, poseChecks, body);
}

void WorldCore::MarkSubtree(const Transform& top)
{
    if (top.watchedBelow() == 0) return;
    for (const auto& component : top.gameObject().GetAllComponents()) {
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) {
            if (rigidbody->state) MarkPoseCheck(*rigidbody->state);
            continue;
        }
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider) continue;
        if (collider->isWheelCollider()) {
            if (WheelState* wheel = static_cast<WheelCollider*>(collider)->wheel) MarkWheelPending(*wheel);
        } else if (collider->state) {
            MarkAttachPending(*collider->state);
        }
    }
    for (int i = 0; i < top.childCount(); ++i) MarkSubtree(*top.GetChild(i));
}

void WorldCore::HierarchyChanged(Transform& transform)
{
    MarkSubtree(transform);
}

void WorldCore::TransformMoved(Transform& transform)
{
    movedTransforms.push_back(&transform);
}

void WorldCore::TransformGone(Transform& transform)
{
    std::erase(movedTransforms, &transform);
}

// Only the layer an object has when the step comes counts: game code moves colliders to another layer for a few
// queries and back (queries read the layer as it is), which must not make the world sort its pairs anew.
void WorldCore::LayerChanged(GameObject& object)
{
    if (relayered.size() >= kRelayeredRoom) {
        relayeredOverflow = true;
        return;
    }
    relayered.emplace_back(&object);
}

// ---- structure ----

void WorldCore::EnsureStructure()
{
    ReshapeRidingTriggers();
    if (structureDirty || filtersDirty) dynamicsWorld->ForgetBounds();
    if (structureDirty) {
        structureDirty = false;
        RemoveJointConstraints();
        ResolveAttachments();
        if (posesDirty) OrderPoses();
    }
    if (filtersDirty) {
        filtersDirty = false;
        ReaddAll();
    }
}

bool WorldCore::HolderBefore(const std::pair<const GameObject*, int>& entry, const GameObject* object)
{
    return std::less<const GameObject*>()(entry.first, object);
}

bool WorldCore::HoldsBody(const GameObject& object) const
{
    const auto entry = std::lower_bound(bodyObjects.begin(), bodyObjects.end(), &object, HolderBefore);
    return entry != bodyObjects.end() && entry->first == &object;
}

void WorldCore::ForgetBodyObject(const GameObject& object)
{
    const auto entry = std::lower_bound(bodyObjects.begin(), bodyObjects.end(), &object, HolderBefore);
    if (entry == bodyObjects.end() || entry->first != &object) return;
    if (--entry->second == 0) bodyObjects.erase(entry);
}

BodyState* WorldCore::NearestBody(const GameObject& object) const
{
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        if (!HoldsBody(at->gameObject())) continue;
        for (const auto& component : at->gameObject().GetAllComponents()) {
            const auto* rigidbody = dynamic_cast<const Rigidbody*>(component.get());
            if (rigidbody && rigidbody->state) return rigidbody->state;
        }
    }
    return nullptr;
}

namespace {
bool NeedsHull(const ColliderState& collider, const BodyState* body)
{
    if (!body || body->owner->isKinematic()) return false;
    const auto* mesh = dynamic_cast<const MeshCollider*>(collider.owner);
    return mesh && !mesh->convex();
}
}   // namespace

void WorldCore::ResolveAttachments()
{
    // A body put together again looks at its solids too: a kinematic switch turns its meshes to hulls and back.
    for (std::size_t i = 0; i < rebuildQueue.size(); ++i) {
        for (ColliderState* solid : rebuildQueue[i]->solids) MarkAttachPending(*solid);
    }
    // Which of the colliders marked since the last update change owner or shape, in registration order; their
    // bodies come apart first, so no compound keeps a pointer to a shape about to be rebuilt.
    std::sort(pendingColliders.begin(), pendingColliders.end(), RegisteredBefore);
    auto& moves = attachmentMoves;
    moves.clear();
    attachmentChecks += pendingColliders.size();
    for (ColliderState* collider : pendingColliders) {
        collider->attachPending = false;
        BodyState* target = NearestBody(collider->owner->gameObject());
        const bool hull = NeedsHull(*collider, target);
        const Vector3 scale = collider->owner->transform().lossyScale();
        if (!collider->shapeDirty && collider->body == target && collider->hullOnly == hull &&
            scale.Equals(collider->builtScale) && (collider->object || target)) {
            continue;
        }
        moves.emplace_back(collider, target);
    }
    pendingColliders.clear();
    for (auto& [collider, target] : moves) {
        if (collider->body) MarkBodyDirty(*collider->body);
        if (target) MarkBodyDirty(*target);
    }
    std::sort(rebuildQueue.begin(), rebuildQueue.end(), ListedBefore<BodyState>);
    for (BodyState* body : rebuildQueue) {
        RemoveBody(*body);
        while (body->compound->getNumChildShapes() > 0) {
            body->compound->removeChildShapeByIndex(body->compound->getNumChildShapes() - 1);
        }
    }
    for (auto& [collider, target] : moves) {
        RemoveObject(*collider);
        KeepSpareParts(*collider);
        collider->hullOnly = NeedsHull(*collider, target);
        BuildShape(*collider, collider->hullOnly);
        ++shapeBuilds;
        collider->builtScale = collider->owner->transform().lossyScale();
        collider->shapeDirty = false;
        if (BodyState* previous = collider->body) {
            std::erase(previous->solids, collider);
            std::erase(previous->triggers, collider);
        }
        collider->body = target;
        collider->heardEpoch = 0;
        ++heardResets;
        collider->childIndex = -1;
        if (!target || collider->owner->isTrigger()) AddObject(*collider);
    }
    // Only the lists of the bodies colliders joined change; each stays in registration order.
    for (auto& [collider, target] : moves) {
        if (!target) continue;
        auto& list = collider->owner->isTrigger() ? target->triggers : target->solids;
        list.insert(std::upper_bound(list.begin(), list.end(), collider, RegisteredBefore), collider);
    }
    std::sort(pendingWheels.begin(), pendingWheels.end(), ListedBefore<WheelState>);
    for (WheelState* wheel : pendingWheels) {
        wheel->attachPending = false;
        ListWheel(*wheel, NearestBody(wheel->owner->gameObject()));
    }
    pendingWheels.clear();
    for (BodyState* body : rebuildQueue) RebuildBody(*body);
    rebuildQueue.clear();
}

// A body lists its wheels in the order of the world's list.
void WorldCore::ListWheel(WheelState& wheel, BodyState* body)
{
    if (wheel.body == body) return;
    if (wheel.body) std::erase(wheel.body->wheels, &wheel);
    wheel.body = body;
    if (!body) return;
    body->wheels.insert(std::upper_bound(body->wheels.begin(), body->wheels.end(), &wheel, ListedBefore<WheelState>),
                        &wheel);
}

LocalPose PoseBelow(const Transform& transform, const Transform& ancestor)
{
    LocalPose pose{Vector3::zero(), Quaternion::identity()};
    for (const Transform* at = &transform; at && at != &ancestor; at = at->parent()) {
        pose.position = at->localRotation() * Vector3::Scale(at->localScale(), pose.position) + at->localPosition();
        pose.rotation = at->localRotation() * pose.rotation;
    }
    return pose;
}

void WorldCore::RebuildBody(BodyState& body)
{
    body.needsRebuild = false;
    ++bodyRebuilds;
    // The pose the body holds now, measured with the centre of mass it had; the new one moves under it.
    const Vector3 position = BodyPosition(body);
    const Quaternion rotation = BodyRotation(body);
    RemoveBody(body);
    while (body.compound->getNumChildShapes() > 0) {
        body.compound->removeChildShapeByIndex(body.compound->getNumChildShapes() - 1);
    }
    const btTransform bodyInverse =
        ToBt(body.owner->transform().position(), body.owner->transform().rotation()).inverse();
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        ColliderState& child = *body.solids[i];
        child.childIndex = static_cast<int>(i);
        child.bodyLocal = bodyInverse * ColliderWorldTransform(child);
        child.poseBelowBody = PoseBelow(child.owner->transform(), body.owner->transform());
        body.compound->addChildShape(child.bodyLocal, child.shape.shape.get());
    }
    body.tag.trigger = false;
    if (!body.solids.empty()) ApplySurface(*body.solids.front(), *body.body);
    UpdateMassProperties(body);
    SetBodyPose(body, position, rotation);
    AddBody(body);
    body.body->activate(true);
}

void WorldCore::AddObject(ColliderState& collider)
{
    if (collider.inWorld) return;
    const bool trigger = collider.owner->isTrigger();
    if (!collider.object) {
        collider.object = NewObject();
        collider.object->setCollisionShape(collider.shape.shape.get());
        collider.object->setUserPointer(&collider.tag);
    }
    btCollisionObject& object = *collider.object;
    const bool attached = collider.body != nullptr;
    collider.tag.kind = attached ? ObjectKind::AttachedTrigger : ObjectKind::StaticCollider;
    collider.tag.collider = &collider;
    collider.tag.body = collider.body;
    collider.tag.trigger = trigger;
    collider.tag.dynamic = false;
    collider.tag.layer = collider.owner->gameObject().layer();
    int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    ApplySurface(collider, object);
    object.setWorldTransform(ColliderWorldTransform(collider));
    collider.syncedPosition = collider.owner->transform().position();
    collider.syncedRotation = collider.owner->transform().rotation();
    dynamicsWorld->addCollisionObject(&object, 1, -1);
    // Static shapes sleep, so sleeping bodies resting on them keep their contacts unrefreshed (their stay
    // hooks go on) instead of being tested every step.
    object.forceActivationState(attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.inWorld = true;
    if (!attached) {
        WatchMoves(collider);
        return;
    }
    ridingTriggers.insert(std::upper_bound(ridingTriggers.begin(), ridingTriggers.end(), &collider, RegisteredBefore),
                          &collider);
}

void WorldCore::RemoveObject(ColliderState& collider)
{
    if (!collider.inWorld || !collider.object) return;
    dynamicsWorld->removeCollisionObject(collider.object.get());
    collider.inWorld = false;
    if (collider.watchingMoves) {
        UnwatchMoves(collider);
    } else {
        std::erase(ridingTriggers, &collider);
    }
}

// A static collider is synced only when its transform or an ancestor reported a move, and its material only when
// one of the materials statics use changed.
void WorldCore::WatchMoves(ColliderState& collider)
{
    collider.watchingMoves = true;
    collider.owner->transform().AddWatched(0, 1);
    const std::shared_ptr<PhysicMaterial> material = collider.owner->sharedMaterial();
    if (!material) return;
    collider.watchedSurface = material.get();
    for (SurfaceWatch& watch : staticSurfaces) {
        if (watch.material != material) continue;
        ++watch.users;
        return;
    }
    staticSurfaces.push_back({material, material->dynamicFriction, material->bounciness, 1});
}

void WorldCore::UnwatchMoves(ColliderState& collider)
{
    collider.watchingMoves = false;
    collider.owner->transform().AddWatched(0, -1);
    const PhysicMaterial* material = std::exchange(collider.watchedSurface, nullptr);
    if (!material) return;
    const auto watch = std::find_if(staticSurfaces.begin(), staticSurfaces.end(),
                                    [material](const SurfaceWatch& entry) { return entry.material.get() == material; });
    if (watch != staticSurfaces.end() && --watch->users == 0) staticSurfaces.erase(watch);
}

void WorldCore::SurfaceChanged(ColliderState& collider)
{
    if (!collider.inWorld || !collider.object) return;
    if (collider.watchingMoves) {
        UnwatchMoves(collider);
        WatchMoves(collider);
    }
    ApplySurface(collider, *collider.object);
}

void WorldCore::AddBody(BodyState& body)
{
    if (body.inWorld) return;
    body.tag.layer = body.owner->gameObject().layer();
    dynamicsWorld->addRigidBody(body.body.get(), 1, -1);
    body.inWorld = true;
    ApplyBodySettings(body);
}

void WorldCore::RemoveBody(BodyState& body)
{
    if (!body.inWorld) return;
    dynamicsWorld->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void WorldCore::ReaddAll()
{
    for (auto& collider : colliders) {
        if (!collider || !collider->inWorld) continue;
        RemoveObject(*collider);
        AddObject(*collider);
    }
    for (auto& body : bodies) {
        if (!body->inWorld) continue;
        RemoveBody(*body);
        AddBody(*body);
        // Re-adding drops the body's contacts; a sleeping body would not find them again and report exits.
        body->body->activate(true);
    }
}

bool WorldCore::ShouldPair(const ObjectTag& a, const ObjectTag& b) const
{
    const bool aMoves = a.kind != ObjectKind::StaticCollider;
    const bool bMoves = b.kind != ObjectKind::StaticCollider;
    if (!aMoves && !bMoves) return false;
    if (a.body && a.body == b.body) return false;
    if (a.kind == ObjectKind::Body && a.body->solids.empty()) return false;
    if (b.kind == ObjectKind::Body && b.body->solids.empty()) return false;
    if (a.body && !a.body->owner->detectCollisions()) return false;
    if (b.body && !b.body->owner->detectCollisions()) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    // Contacts need a moving body on one side; overlaps with a trigger only need a body (kinematic counts).
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    if (ignoredPairs.empty()) return true;
    const auto objectOf = [](const ColliderState* collider) -> const void* {
        return collider->body && !collider->owner->isTrigger() ? static_cast<const void*>(collider->body)
                                                                : static_cast<const void*>(collider);
    };
    const void* objectA = a.kind == ObjectKind::Body ? static_cast<const void*>(a.body) : a.collider;
    const void* objectB = b.kind == ObjectKind::Body ? static_cast<const void*>(b.body) : b.collider;
    for (const auto& [first, second] : ignoredPairs) {
        const void* one = objectOf(first->state);
        const void* two = objectOf(second->state);
        if ((one == objectA && two == objectB) || (one == objectB && two == objectA)) return false;
    }
    return true;
}

ColliderState* WorldCore::ColliderOf(const btCollisionObject* object, int childIndex)
{
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->kind != ObjectKind::Body) return tag->collider;
    const auto& solids = tag->body->solids;
    if (solids.empty()) return nullptr;
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= solids.size()) return solids.front();
    return solids[static_cast<std::size_t>(childIndex)];
}

}   // namespace physics_detail

// ---- PhysicsWorld ----

using physics_detail::WorldCore;

PhysicsWorld::PhysicsWorld(Engine& engine) : impl(std::make_unique<WorldCore>(engine, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& AddPhysics(Engine& engine)
{
    if (PhysicsWorld* existing = PhysicsWorld::Of(engine)) return *existing;
    return engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
}

std::uint64_t PhysicsWorld::shapeBuilds() const
{
    return impl->shapeBuilds;
}

std::uint64_t PhysicsWorld::bodyRebuilds() const
{
    return impl->bodyRebuilds;
}

std::uint64_t PhysicsWorld::attachmentChecks() const
{
    return impl->attachmentChecks;
}

std::uint64_t PhysicsWorld::staticSyncs() const
{
    return impl->staticSyncs;
}

void PhysicsWorld::SetTriggerTestAudit(bool on)
{
    physics_detail::TriggerTestAuditing() = {on, 0};
}

std::uint64_t PhysicsWorld::triggerTestMismatches() const
{
    return physics_detail::TriggerTestAuditing().mismatches;
}

Vector3 PhysicsWorld::gravity() const
{
    return impl->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& value)
{
    impl->gravity = value;
    for (auto& body : impl->bodies) body->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    auto set = [&](int from, int to) {
        auto& mask = impl->layerMasks[static_cast<std::size_t>(from)];
        mask = ignore ? (mask & ~LayerBit(to)) : (mask | LayerBit(to));
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl->MarkFiltersDirty();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return !impl->LayersCollide(layerA, layerB);
}

std::uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const
{
    if (layer < 0 || layer >= 32) return 0;
    return impl->layerMasks[static_cast<std::size_t>(layer)];
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    auto& pairs = impl->ignoredPairs;
    std::erase_if(pairs, [&](const auto& pair) {
        return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
    });
    if (ignore && a.state && b.state) pairs.emplace_back(&a, &b);
    impl->MarkFiltersDirty();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const
{
    return std::any_of(impl->ignoredPairs.begin(), impl->ignoredPairs.end(), [&](const auto& pair) {
        return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
    });
}

std::shared_ptr<PhysicMaterial> PhysicsWorld::SharedMaterial(std::string_view name)
{
    auto& slot = impl->sharedMaterials[std::string(name)];
    if (!slot) slot = std::make_shared<PhysicMaterial>(std::string(name));
    return slot;
}

void PhysicsWorld::OnInputUpdate()
{
    impl->RestoreSimulatedPoses();
}

void PhysicsWorld::OnPhysicsSimulate(float step)
{
    impl->Simulate(step);
}

void PhysicsWorld::OnPhysicsDeliver()
{
    impl->Deliver();
}

void PhysicsWorld::OnBeforeUpdate()
{
    impl->Interpolate();
}
