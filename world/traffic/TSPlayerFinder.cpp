/*
 * Compares squared distances from its object to road points and keeps the nearest point together
 * with its address. Start scans the whole graph once; after that each step looks only at the
 * neighbours stored in the current point, so the walk depends on nearbyPoints being filled. Both
 * searches share GetNewDistance, which writes the winner into newPoint and the found fields.
 */
#include "world/traffic/TSPlayerFinder.h"

#include <limits>

#include "platform/engine.h"
#include "platform/transform.h"
#include "world/traffic/TSMainManager.h"

void TSPlayerFinder::Start()
{
    if (!manager) manager = engine().FindObjectOfType<TSMainManager>();
    GetNearestPointBruteSearch();
}

void TSPlayerFinder::GetNearestPointBruteSearch()
{
    if (!manager) return;
    float best = std::numeric_limits<float>::max();
    for (int l = 0; l < static_cast<int>(manager->lanes.size()); ++l) {
        const auto& points = manager->lanes[std::size_t(l)].points;
        for (int p = 0; p < static_cast<int>(points.size()); ++p) best = GetNewDistance(l, -1, p, best);
    }
    for (int l = 0; l < static_cast<int>(manager->lanes.size()); ++l) {
        const auto& connectors = manager->lanes[std::size_t(l)].connectors;
        for (int c = 0; c < static_cast<int>(connectors.size()); ++c) {
            for (int p = 0; p < static_cast<int>(connectors[std::size_t(c)].points.size()); ++p) {
                best = GetNewDistance(l, c, p, best);
            }
        }
    }
    // With no points in the graph this stays null, and FindNearestPoint then returns at once.
    currentPoint = newPoint;
}

float TSPlayerFinder::GetNewDistance(int lane, int connector, int pointindex, float currentPDistance)
{
    TSPoints* point = manager ? manager->Point(lane, connector, pointindex) : nullptr;
    if (!point) return currentPDistance;
    const float sqr = (point->point - transform().position()).sqrMagnitude();
    // A tie keeps the earlier point, so where a lane end and a connector start coincide the full
    // search, which takes lanes first, settles on the lane.
    if (sqr >= currentPDistance) return currentPDistance;
    newPoint = point;
    laneFound = lane;
    connectorFound = connector;
    pointFound = pointindex;
    return sqr;
}

void TSPlayerFinder::FindNearestPoint()
{
    if (!currentPoint) return;
    // Starting from the current point keeps the two equal when no neighbour is nearer, so no event
    // is raised.
    newPoint = currentPoint;
    float best = (currentPoint->point - transform().position()).sqrMagnitude();
    for (const TSConnectorOtherPoints& near : currentPoint->nearbyPoints) {
        best = GetNewDistance(near.lane, near.connector, near.pointIndex, best);
    }
    if (newPoint != currentPoint) onPointChanged.Raise(laneFound, connectorFound, pointFound);
    currentPoint = newPoint;
}
