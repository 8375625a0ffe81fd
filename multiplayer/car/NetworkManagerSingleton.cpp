/*
 * Awake claims the shared instance or destroys the newcomer's object; OnDestroy frees the slot for
 * a successor.
 */
#include "multiplayer/car/NetworkManagerSingleton.h"

#include "platform/engine.h"
#include "platform/game_object.h"

void NetworkManagerSingleton::Awake()
{
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
}

void NetworkManagerSingleton::OnDestroy()
{
    // A rejected duplicate also ends here and must not clear the survivor's slot.
    if (instance == this) instance = nullptr;
}
