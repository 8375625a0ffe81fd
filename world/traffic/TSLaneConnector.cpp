/*
 * Keeps crossing connectors and holding car ids as short lists without duplicates, searching
 * before each insertion.
 */
#include "world/traffic/TSLaneConnector.h"

#include <algorithm>

void TSLaneConnector::AddOtherConnector(TSLaneConnector* other)
{
    if (!other || other == this) return;
    if (std::find(OtherConnectors.begin(), OtherConnectors.end(), other) != OtherConnectors.end()) return;
    OtherConnectors.push_back(other);
}

bool TSLaneConnector::IsReservedBy(int carId) const
{
    return std::find(reservedByID.begin(), reservedByID.end(), carId) != reservedByID.end();
}

void TSLaneConnector::AddReservation(int carId)
{
    if (!IsReservedBy(carId)) reservedByID.push_back(carId);
}

void TSLaneConnector::RemoveReservation(int carId)
{
    // As ids are unique, one call ends the hold; an id not listed changes nothing.
    std::erase(reservedByID, carId);
}
