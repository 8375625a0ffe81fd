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
}   // namespace physics_detail
