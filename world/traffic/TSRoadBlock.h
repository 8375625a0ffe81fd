// A road block: while active it holds its points with its own id, so traffic stops before it, and marks the
// points just before it so that no car changes lane into it. Deactivating it gives every point back.
#pragma once

#include <vector>

#include "platform/component.h"
#include "world/traffic/TSTrafficLight.h"

class TSMainManager;

class TSRoadBlock : public Component {
public:
    std::vector<TSTrafficLight::TSPointReference> blockingPoints;
    TSMainManager* manager = nullptr;
    float roadBlockAheadDistance = 40.0f;   // m marked before the block
    float range = 10.0f;
    int myID = 0;

    void BlockPoints();
    void UnBlockPoints();
    void SetPointReservationID(const TSTrafficLight::TSPointReference& point, int reservationID);
    void SetRoadBlockAhead(const TSTrafficLight::TSPointReference& point, bool setRoadBlock);

protected:
    void Awake() override;
    void OnEnable() override { BlockPoints(); }
    void OnDisable() override { UnBlockPoints(); }
};
