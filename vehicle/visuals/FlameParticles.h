// Backfire flames: a short burst on each upshift and a long one when the throttle is lifted above a read-out of
// 30. The long burst then waits until the throttle is pressed again; each burst shows only with probability
// flameProbability.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/routine.h"

class IVehicleAudio;
class ZAV_CarInput_Quillons;

class FlameParticles : public Component {
public:
    static constexpr float kLiftReadout = 30.0f;

    std::vector<Ref<ParticleSystem>> flameParticles;
    float shortFlameDuration = 0.2f;
    float longFlameDuration = 0.5f;
    float flameProbability = 0.5f;
    AudioClipPtr flameSound;
    Ref<ZAV_CarInput_Quillons> carInput;
    int gear = 0;
    int lastGear = 0;
    float gas = 0.0f;
    float lastGas = 0.0f;
    bool gasCooldown = false;
    Ref<IVehicleAudio> vehicleAudio;

protected:
    void Start() override;
    void Update() override;

private:
    Routine FlameBurst(float seconds);
    void StopPlayingFlames();
};
