/*
 * Creates userConnectionData only in the component that Awake keeps; the comparison in OnDestroy
 * stops a rejected duplicate from clearing instance.
 */
#include "multiplayer/match/ClientPayload.h"

#include "platform/engine.h"
#include "platform/game_object.h"

void ClientPayload::Awake()
{
    if (instance && instance != this) {
        engine().Destroy(*this);
        return;
    }
    instance = this;
    userConnectionData = std::make_unique<UserConnectionData>();
    engine().DontDestroyOnLoad(gameObject());
}

void ClientPayload::OnDestroy()
{
    if (instance == this) instance = nullptr;
}
