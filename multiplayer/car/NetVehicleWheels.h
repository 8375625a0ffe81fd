// The turning wheels of a remote car, which has no vehicle controller: each wheel and calliper follows its
// collider's suspension, steers by the streamed angle (wheels 0 and 1) and spins by the streamed rate. Inert
// until Init.
#pragma once

#include <array>
#include <vector>

#include "multiplayer/car/NetWheel.h"
#include "platform/component.h"
#include "platform/math.h"

class NetVehicleWheels : public Component {
public:
    static constexpr int kWheels = 4;

    std::vector<Ref<GameObject>> wheels;
    std::vector<Ref<GameObject>> calipers;
    std::vector<Ref<WheelCollider>> wheelColliders;
    std::array<NetWheel, kWheels> netWheels{};
    Ref<GameObject> wheelColliderGroup;
    bool canUpdate = false;

    // Moves the four wheels and callipers under "WheelColliders_lerp", a copy of the colliders' parent frame;
    // stays inert when any of the three lists has fewer than four entries.
    void Init();
    void UpdateAngularVelocity(const Vector4& radiansPerSecond);
    void UpdateSteertAngle(float degrees);

protected:
    void Update() override;

private:
    void SetUpWheel(int index);
    void PlaceWheel(NetWheel& wheel);
};
