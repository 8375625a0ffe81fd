// Keeps an airborne car from looping: while no wheel touches the ground and the body rises, a nose going up (or
// already above the horizon) gets a small nose-down spin and the roll is eased back toward level.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class Rigidbody;

namespace Tarmic {

class ZAV_VehicleControllerCustom;

class PitchStabilizer : public Component {
public:
    static constexpr float kNoseDownRate = 0.05f;     // rad/s about the car's right axis
    static constexpr float kRollStep = 0.03f;         // rad/s per step
    static constexpr float kMaxRollRate = 0.25f;
    static constexpr float kLevelRoll = 0.1f;         // right . up within this counts as level
    static constexpr float kLevelRollDamping = 0.9f;

    Ref<ZAV_VehicleControllerCustom> controller;
    Ref<Rigidbody> m_rigidbody;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool AnyWheelGrounded() const;
    Vector3 Stabilised(Vector3 localAngular) const;
};

}   // namespace Tarmic
