/*
 * Ties spawning to the network layer's server start for exactly this object's lifetime, so the
 * manager must outlive it: the destructor reaches back to unsubscribe.
 */
#include "multiplayer/match/SpawnServerPrefabs.h"

#include "platform/netobjects.h"

SpawnServerPrefabs::SpawnServerPrefabs(NetObjects& manager, std::vector<std::string> prefabs)
    : syncVarPrefabs(std::move(prefabs)), netManager(&manager)
{
    netManager->OnServerStarted.Add(EventKey::Explicit(this), [this] { OnServerStarted(); });
}

SpawnServerPrefabs::~SpawnServerPrefabs() { netManager->OnServerStarted.Remove(EventKey::Explicit(this)); }

void SpawnServerPrefabs::OnServerStarted()
{
    // The list is read at the event, so names added after construction still spawn.
    for (const std::string& prefab : syncVarPrefabs)
        if (!prefab.empty()) netManager->Spawn(prefab, kNetServerClientId, false);
}
