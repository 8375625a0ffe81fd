/*
 * Destroys its game object when another instance already holds the singleton.
 */
#include "world/quality/Unique.h"

#include "platform/game_object.h"

void Unique::Awake()
{
    const Unique* first = instance();
    if (first && first != this) engine().Destroy(gameObject());
}
