/*
 * Resolves road graph addresses one level at a time, each index checked against its array, so a
 * wrong lane, connector or point gives null. The results point into the vectors themselves and
 * last only until those reallocate.
 */
#include "world/traffic/TSMainManager.h"

namespace {
template <class T>
T* At(std::vector<T>& items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}
}  // namespace

TSLaneConnector* TSMainManager::Connector(std::vector<TSLaneInfo>& lanes, int lane, int connector)
{
    TSLaneInfo* info = At(lanes, lane);
    return info ? At(info->connectors, connector) : nullptr;
}

TSPoints* TSMainManager::Point(std::vector<TSLaneInfo>& lanes, int lane, int connector, int point)
{
    if (connector == -1) {
        TSLaneInfo* info = At(lanes, lane);
        return info ? At(info->points, point) : nullptr;
    }
    TSLaneConnector* path = Connector(lanes, lane, connector);
    return path ? At(path->points, point) : nullptr;
}
