/*
 * Runs Bullet's discrete world with a simulation island manager held as a member, which caches the
 * objects that can take part in islands instead of walking every collision object each step.
 * Adding or removing an object goes through an override that drops the cache first, and the next
 * island search rebuilds it. An optional audit repeats the search in full and counts differences.
 * Bounds updates and kinematic velocities likewise skip work whose result is already known.
 */
#include <bit>

#include "platform/physics/world_core.h"

namespace physics_detail {

SteppedWorld::SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                           btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration)
{
    // The base constructor placed its manager in aligned memory, so it takes an explicit
    // destructor call and btAlignedFree, not delete. Clearing the ownership flag below keeps the
    // base destructor from freeing a member.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = &islands;
    m_ownsIslandManager = false;
}

void SteppedWorld::addCollisionObject(btCollisionObject* object, int group, int mask)
{
    islands.Forget();
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void SteppedWorld::removeCollisionObject(btCollisionObject* object)
{
    islands.Forget();
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void SteppedWorld::addRigidBody(btRigidBody* body)
{
    islands.Forget();
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void SteppedWorld::addRigidBody(btRigidBody* body, int group, int mask)
{
    islands.Forget();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void SteppedWorld::removeRigidBody(btRigidBody* body)
{
    // Bullet's removeRigidBody calls btCollisionWorld::removeCollisionObject by qualified name,
    // bypassing the override above, so the cache must be dropped here too.
    islands.Forget();
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void SteppedWorld::calculateSimulationIslands()
{
    btDiscreteDynamicsWorld::calculateSimulationIslands();
    if (!islandAudit.enabled) return;
    const std::vector<int> quick = IslandMarks();
    // Forces both halves of the search down Bullet's path. The full pass runs last, so its results
    // are the ones left in place while the audit is on.
    islands.fullPasses = true;
    btDiscreteDynamicsWorld::calculateSimulationIslands();
    islands.fullPasses = false;
    if (IslandMarks() != quick) ++islandAudit.mismatches;
}

std::vector<int> SteppedWorld::IslandMarks()
{
    std::vector<int> marks;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btCollisionObject& object = *m_collisionObjects[i];
        // Compared as bits, so even 0 and -0 count as different.
        const int fraction = std::bit_cast<int>(object.getHitFraction());
        marks.insert(marks.end(), {object.getIslandTag(), object.getCompanionId(), fraction});
    }
    btUnionFind& found = islands.getUnionFind();
    for (int i = 0; i < found.getNumElements(); ++i) {
        marks.insert(marks.end(), {found.getElement(i).m_id, found.getElement(i).m_sz});
    }
    return marks;
}

// Bullet's passes, from the whole object list, whenever the list of bodies is stale or a check asks for them.
void SteppedIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher)
{
    // Kept for storeIslandActivationState, which must take the same branch: its indices have to
    // match the numbering made here.
    fullSearch = fullPasses || !listed;
    if (fullSearch) {
        bodies.clear();
        const btCollisionObjectArray& objects = world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* object = objects[i];
            const bool plain = object->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT;
            // Bodies stay listed even while kinematic, since the loops check that state anew.
            // Plain static objects are left out and keep the tag -1 and companion -2 of the last
            // full pass.
            if (!plain || !object->isStaticOrKinematicObject()) bodies.push_back(object);
        }
        listed = true;
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        return;
    }
    ++shortSearches;
    int index = 0;
    for (btCollisionObject* object : bodies) {
        // Dynamic, kinematic, dynamic gives tags 0 and 1 with the middle one skipped, and a
        // union-find of two elements.
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(btScalar(1));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void SteppedIslands::storeIslandActivationState(btCollisionWorld* world)
{
    if (fullSearch) {
        btSimulationIslandManager::storeIslandActivationState(world);
        return;
    }
    btUnionFind& found = getUnionFind();
    int index = 0;
    for (btCollisionObject* object : bodies) {
        if (object->isStaticOrKinematicObject()) {
            object->setIslandTag(-1);
            object->setCompanionId(-2);
            continue;
        }
        object->setIslandTag(found.find(index));
        // Bullet reuses m_sz here as the object's position in the world's array, from which it
        // later builds the islands; the index in the shorter list would name another object.
        found.getElement(index).m_sz = object->getWorldArrayIndex();
        object->setCompanionId(-1);
        ++index;
    }
}

void SteppedWorld::RefreshBounds(btCollisionObject& object)
{
    updateSingleAabb(&object);
    object.setUserIndex3(round);
}

void SteppedWorld::updateAabbs()
{
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject& object = *m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object.isActive()) continue;
        // Already refreshed by RefreshBounds this round; dynamic objects ignore the stamp.
        if (object.isStaticOrKinematicObject() && object.getUserIndex3() == round) continue;
        updateSingleAabb(&object);
    }
}

void SteppedWorld::saveKinematicState(btScalar timeStep)
{
    if (timeStep == btScalar(0)) return;
    // Only bodies move: static colliders and riding triggers are plain collision objects. Every body is in the
    // moving list, as none is made with zero mass and a kinematic one never keeps the static flag.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        // Equal poses mean zero velocity, written directly below so that the last move's speed
        // does not linger. A motion state may supply a new pose, so it needs the full call.
        if (body->getMotionState() || !(body->getInterpolationWorldTransform() == body->getWorldTransform())) {
            body->saveKinematicState(timeStep);
            continue;
        }
        const btVector3 still(0, 0, 0);
        body->setLinearVelocity(still);
        body->setAngularVelocity(still);
        body->setInterpolationLinearVelocity(still);
        body->setInterpolationAngularVelocity(still);
    }
}
}   // namespace physics_detail
