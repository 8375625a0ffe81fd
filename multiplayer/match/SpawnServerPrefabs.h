// Spawns the server's shared objects when its layer starts listening as a server: every non-empty template
// name of syncVarPrefabs, not destroyed with the scene.
#pragma once

#include <string>
#include <vector>

class NetObjects;

class SpawnServerPrefabs {
public:
    explicit SpawnServerPrefabs(NetObjects& manager, std::vector<std::string> prefabs = {});
    SpawnServerPrefabs(const SpawnServerPrefabs&) = delete;
    SpawnServerPrefabs& operator=(const SpawnServerPrefabs&) = delete;
    ~SpawnServerPrefabs();

    std::vector<std::string> syncVarPrefabs;
    NetObjects* netManager;

private:
    void OnServerStarted();
};
