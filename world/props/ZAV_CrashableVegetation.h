// A bush or tree the car ploughs through: leaves from the scene's vegetation effects, and the car-side burst
// (on the car itself) picks its effect by this plant's type.
#pragma once

#include "world/props/ZAV_CrashableParticles.h"

class ZAV_CrashableVegetation : public ZAV_CrashableParticles {
public:
    CrashableParticleVfxType playerCarCrashableParticleType = CrashableParticleVfxType::none;

    void Play_VFX(Collider& collider) override;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    bool FetchSystems() override;
};
