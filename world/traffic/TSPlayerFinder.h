// Follows the road point nearest to its own object: one full search when it starts, then one step a frame
// through the current point's neighbours, so it never jumps; a teleported object is caught up over a few frames.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class TSMainManager;
struct TSPoints;

class TSPlayerFinder : public Component {
public:
    TSMainManager* manager = nullptr;
    TSPoints* currentPoint = nullptr;
    int laneFound = -1;
    int connectorFound = -1;
    int pointFound = -1;
    TSPoints* newPoint = nullptr;
    Event<int, int, int> onPointChanged;   // (lane, connector or -1, point)

    void GetNearestPointBruteSearch();
    void FindNearestPoint();
    // The smaller of `currentPDistance` and the squared distance to the addressed point; a nearer point becomes
    // newPoint with its address.
    float GetNewDistance(int lane, int connector, int pointindex, float currentPDistance);

protected:
    void Start() override;
    void Update() override { FindNearestPoint(); }
};
