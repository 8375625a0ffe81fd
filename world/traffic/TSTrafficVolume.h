// A region that caps how many traffic cars the spawner may place inside it. The spawner adds each car it places
// within the region's trigger; a traffic car leaving the trigger is taken off the list again, so the count covers
// the cars spawned there that are still inside. A car driving in from outside is not counted.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class TSTrafficAI;

class TSTrafficVolume : public Component {
public:
    int maxAllowedCars = 10;
    std::vector<TSTrafficAI*> carsOnThisSection;

    // True when `point` lies inside the volume's trigger colliders.
    bool Contains(Vector3 point) const;
    bool IsFull() const { return static_cast<int>(carsOnThisSection.size()) >= maxAllowedCars; }
    void Add(TSTrafficAI& car);

protected:
    void OnTriggerExit(Collider& other) override;
};
