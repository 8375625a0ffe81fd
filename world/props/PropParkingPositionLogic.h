// A parking spot: picks one of several spawners by weight, once, and places a copy of it on the spot.
#pragma once

#include <span>
#include <vector>

#include "platform/object.h"
#include "world/props/SceneryObjectSpawner.h"

class GameObject;

struct SpawnerRandomWeight {
    Ref<SceneryObjectSpawner> spawner;
    int weight = 1;
};

class PropParkingPositionLogic : public SceneryObjectSpawner {
public:
    std::vector<SpawnerRandomWeight> spawnersAvailable_;

    GameObject* CurrentSpawner() const { return currentSpawner.get(); }
    void InstantiateSpawners();
    void SelectSpanwer();
    int GetRandomIndex();
    // -1 when nothing can be chosen (no weights, or none above 0). A leading +infinity always wins.
    int GetRandomWeightedIndex(std::span<const float> weights);

protected:
    // An active spot is listed with the driving-scene driver, which places its spawner while parked props are on.
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> currentSpawner;
};
