/*
 * Takes and frees a point's reservation, changing the holder's id and car pointer together.
 */
#include "world/traffic/TSPoints.h"

bool TSPoints::TryReserve(int id, TSTrafficAI* car)
{
    if (reservationID != 0 && reservationID != id) return false;
    reservationID = id;
    carwhoReserved = car;
    return true;
}

void TSPoints::ReleaseIfHeldBy(int id)
{
    if (reservationID != id) return;
    reservationID = 0;
    carwhoReserved = nullptr;
}
