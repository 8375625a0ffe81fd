// Brings the scene of test vehicles in (once: a scene of that name already loaded is used as it is), waits for
// its vehicle manager and lines the vehicles up at the spawn point, 3 m apart along each one's right axis,
// lifted 3 m, level and still. In a challenge scene only the vehicle marked TestCar is kept; with none marked
// the list is left empty and nothing is selected.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/routine.h"

namespace Tarmic {
class VehicleManager;
}

class VehicleLoader : public Component {
public:
    static constexpr float kManagerPollSeconds = 0.1f;
    static constexpr float kLineUpSpacing = 3.0f;   // metres along each vehicle's right axis
    static constexpr float kDropHeight = 3.0f;

    std::string sceneName = "QuillonsCars";
    bool challengeScene = false;
    Ref<GameObject> vehicleSpawnPoint;

protected:
    void Start() override;

private:
    Routine SetUp();
    bool SceneLoaded() const;
    void KeepTestCarOnly(Tarmic::VehicleManager& manager) const;
    void LineUp(Tarmic::VehicleManager& manager) const;
};
