/*
 * Gates spawning by occupation: density 0.5 admits up to 50 percent.
 */
#include "world/traffic/TSLaneInfo.h"

#include <cmath>

bool TSLaneInfo::AcceptsSpawn() const
{
    return totalOcupation <= std::nearbyint(trafficDensity * 100.0f);
}
