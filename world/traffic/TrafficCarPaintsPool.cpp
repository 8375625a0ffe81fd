/*
 * Picks a paint in two steps: the car kind selects a list, then a random index selects an entry. A
 * missing or empty list returns null before a number is drawn.
 */
#include "world/traffic/TrafficCarPaintsPool.h"

#include "platform/engine.h"
#include "platform/material.h"
#include "platform/random.h"

std::shared_ptr<Material> TrafficCarPaintsPool::GetRandomTrafficCarPaint(TrafficCarType car)
{
    const Materials* materials = MaterialsOf(car);
    if (!materials || materials->empty()) return nullptr;
    return (*materials)[std::size_t(engine().random().Range(0, static_cast<int>(materials->size())))];
}

const TrafficCarPaintsPool::Materials* TrafficCarPaintsPool::MaterialsOf(TrafficCarType car) const
{
    switch (car) {
    case TrafficCarType::berlina: return &berlinaCarMaterials;
    case TrafficCarType::pickup: return &pickupCarMaterials;
    case TrafficCarType::ban: return &banCarMaterials;
    case TrafficCarType::suv: return &suvCarMaterials;
    case TrafficCarType::truck: return &truckCarMaterials;
    case TrafficCarType::bus: return &busCarMaterials;
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind is not handled.
    return nullptr;
}
