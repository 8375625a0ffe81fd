// A scripted moment of one traffic car, placed in the road graph with a trigger volume. The spawner hands a
// trigger that spawns its car on its starting point the car it places there; derived triggers decide what the
// car does when something enters the volume.
#pragma once

#include <vector>

#include "platform/component.h"
#include "world/traffic/TSNavigation.h"

class TSMainManager;
class TSTrafficAI;
struct TSPoints;

class TSEventTrigger : public Component {
public:
    struct TSPointReference {
        int lane = -1;
        int connector = -1;   // -1: a lane point
        int point = -1;
    };

    TSPointReference startingPoint;
    TSPointReference eventEndingPoint;
    bool spawnCarOnStartingPoint = false;
    std::vector<TSNavigation::TSNextLaneSelection> carPredefinedPath;   // the car's route from the start
    TSTrafficAI* tAI = nullptr;
    TSNavigation* nav = nullptr;
    float range = 25.0f;
    bool isTriggered = false;
    TSMainManager* manager = nullptr;

    virtual void InitializeMe() {}
    // The spawner placed `car` on the starting point.
    virtual void SetCar(TSTrafficAI* car);
    void DisableCarAI();
    void EnableCarAI();
    TSPoints* Point(const TSPointReference& reference) const;

protected:
    void Awake() override;
};
