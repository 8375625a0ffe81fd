// The body materials of each traffic car kind: a car of a kind can be given any of its kind's materials.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

class Material;

class TrafficCarPaintsPool : public Component {
public:
    using TrafficCarType = ZAVInputGetTrafficAILow::TrafficCarType;
    using Materials = std::vector<std::shared_ptr<Material>>;

    Materials berlinaCarMaterials;
    Materials banCarMaterials;
    Materials suvCarMaterials;
    Materials pickupCarMaterials;
    Materials truckCarMaterials;
    Materials busCarMaterials;

    // A uniformly random material of that kind; null for an empty list or a value outside the six kinds.
    std::shared_ptr<Material> GetRandomTrafficCarPaint(TrafficCarType car);

private:
    const Materials* MaterialsOf(TrafficCarType car) const;
};
