/*
 * Sets up the test vehicles in a routine begun by Start. The routine adds the vehicle scene if
 * needed, polls until a VehicleManager exists, optionally cuts its list down to one car, and then
 * places whatever is still listed. The cut must come before the placing, because a car's index in
 * the list decides its position.
 */
#include "actionphase/driving/VehicleLoader.h"

#include <vector>

#include "actionphase/driving/TestCar.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleManager.h"

using Tarmic::VehicleController;
using Tarmic::VehicleManager;

void VehicleLoader::Start()
{
    StartRoutine(SetUp());
}

bool VehicleLoader::SceneLoaded() const
{
    for (const Scene& scene : engine().scenes().loadedScenes()) {
        // A partial match is enough: a loaded scene named "QuillonsCars_2" would count as
        // "QuillonsCars".
        if (scene.name.find(sceneName) != std::string::npos) return true;
    }
    return false;
}

Routine VehicleLoader::SetUp()
{
    if (!SceneLoaded()) engine().scenes().LoadScene(sceneName, LoadSceneMode::Additive);
    VehicleManager* manager = engine().FindObjectOfType<VehicleManager>();
    // The manager may not exist right after the load request. There is no time limit: until one is
    // found, no vehicle is touched.
    while (!manager) {
        co_await WaitForSeconds{kManagerPollSeconds};
        manager = engine().FindObjectOfType<VehicleManager>();
    }
    if (challengeScene) KeepTestCarOnly(*manager);
    LineUp(*manager);
}

void VehicleLoader::KeepTestCarOnly(VehicleManager& manager) const
{
    Ref<VehicleController> kept;
    for (const Ref<VehicleController>& vehicle : manager.vehicles) {
        if (vehicle && vehicle->GetComponent<ActionPhase::TestCar>()) {
            kept = vehicle;
            break;
        }
    }
    // The others are switched off while the list still holds them, since it is cleared below.
    for (const Ref<VehicleController>& vehicle : manager.vehicles) {
        if (vehicle && vehicle != kept) vehicle->gameObject().SetActive(false);
    }
    manager.SelectVehicle(-1);   // whatever the manager chose at its start is no longer listed
    manager.vehicles.clear();
    manager.defaultVehicle = 0;
    if (!kept) return;
    manager.vehicles.push_back(kept);
    manager.SelectNextVehicle();
}

void VehicleLoader::LineUp(VehicleManager& manager) const
{
    if (!vehicleSpawnPoint) return;
    const Transform& spawn = vehicleSpawnPoint->transform();
    for (std::size_t i = 0; i < manager.vehicles.size(); ++i) {
        if (!manager.vehicles[i]) continue;
        Transform& car = manager.vehicles[i]->transform();
        car.SetRotation(spawn.rotation());
        // The rotation is set first because right() follows it. Index 2 lands 6 m along that axis;
        // an empty entry is skipped but still leaves its gap.
        car.SetPosition(spawn.position() + car.right() * (kLineUpSpacing * static_cast<float>(i)));
        car.SetPosition(car.position() + Vector3::up() * kDropHeight);
        // Keeps only the heading, so a tilted spawn point does not tilt the car.
        car.SetLocalEulerAngles({0.0f, car.localEulerAngles().y, 0.0f});
        if (auto* body = manager.vehicles[i]->GetComponent<Rigidbody>()) {
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
    }
}
