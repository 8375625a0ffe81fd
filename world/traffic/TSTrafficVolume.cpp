/*
 * Keeps the list of cars that counts against the spawn cap. Add records a car at most once, and
 * the trigger exit handler takes it off again by pointer.
 */
#include "world/traffic/TSTrafficVolume.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/traffic/TSTrafficAI.h"

namespace {
constexpr const char* kTrafficCarsLayer = "Traffic Cars";
}

bool TSTrafficVolume::Contains(Vector3 point) const
{
    for (const auto& component : gameObject().GetAllComponents()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider && collider->isTrigger() && collider->bounds().Contains(point)) return true;
    }
    return false;
}

void TSTrafficVolume::Add(TSTrafficAI& car)
{
    if (std::find(carsOnThisSection.begin(), carsOnThisSection.end(), &car) == carsOnThisSection.end())
        carsOnThisSection.push_back(&car);
}

void TSTrafficVolume::OnTriggerExit(Collider& other)
{
    if (other.gameObject().layer() != engine().layers().NameToLayer(kTrafficCarsLayer)) return;
    TSTrafficAI* car = other.GetComponentInParent<TSTrafficAI>();
    // The pointer may be null when the collider has no driver above it; it is only compared with
    // the stored pointers here, not dereferenced.
    std::erase(carsOnThisSection, car);
}
