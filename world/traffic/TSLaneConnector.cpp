#include "world/traffic/TSLaneConnector.h"

#include <algorithm>

void TSLaneConnector::AddOtherConnector(TSLaneConnector* other)
{
    if (!other || other == this) return;
    if (std::find(OtherConnectors.begin(), OtherConnectors.end(), other) != OtherConnectors.end()) return;
    OtherConnectors.push_back(other);
}
