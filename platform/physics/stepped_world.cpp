#include "platform/physics/world_core.h"

namespace physics_detail {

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
