/*
 * Creates each root on its first request and keeps it in the caller's Ref, so later requests
 * return the same transform.
 */
#include "actionphase/challenges/Canvas3DHolder.h"

#include "platform/engine.h"
#include "platform/game_object.h"

Transform& Canvas3DHolder::Root(Ref<GameObject>& root, const char* name)
{
    if (!root) {
        GameObject& made = engine().CreateGameObject(name, transform());
        made.transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
        root = made;
    }
    return root->transform();
}
