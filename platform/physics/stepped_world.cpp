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
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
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
