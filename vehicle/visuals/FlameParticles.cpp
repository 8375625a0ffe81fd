/*
 * Fires short exhaust flames on an upshift and longer ones when the throttle is eased at speed.
 * Update compares gear and throttle with the previous frame's values and starts FlameBurst, which
 * plays the emitters, waits and stops them.
 */
#include "vehicle/visuals/FlameParticles.h"

#include "frame/audio/IVehicleAudio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/visuals/VehicleExtraFX.h"

void FlameParticles::Start()
{
    carInput = GetComponentInParent<ZAV_CarInput_Quillons>();
    ZAV_CarInput_Quillons* input = carInput.get();
    if (!input) {
        SetEnabled(false);
        return;
    }
    // Both start equal, so the gear the car already has is not taken for an upshift.
    gear = lastGear = input->Get_CurrentGear();
    vehicleAudio = input->GetComponentInChildren<IVehicleAudio>();
}

void FlameParticles::Update()
{
    ZAV_CarInput_Quillons* input = carInput.get();
    if (!input) return;
    gear = input->Get_CurrentGear();
    if (gear > lastGear) StartRoutine(FlameBurst(shortFlameDuration));
    lastGear = gear;
    gas = input->Get_GasInput();
    // One burst per lift: as gas falls 1.0, 0.6, 0.2 only the first drop fires, and a rise must
    // come before the next.
    if (!gasCooldown && gas < lastGas && input->Get_CurrentSpeed() > kLiftReadout) {
        StartRoutine(FlameBurst(longFlameDuration));
        gasCooldown = true;
        lastGas = gas;
        return;
    }
    if (gas > lastGas) {
        StopPlayingFlames();
        gasCooldown = false;
    }
    lastGas = gas;
}

Routine FlameParticles::FlameBurst(float seconds)
{
    // A draw above flameProbability ends the burst without flame or sound; at 0.3, a draw of 0.5
    // shows nothing.
    if (engine().random().value() > flameProbability) co_return;
    for (const Ref<ParticleSystem>& flame : flameParticles) {
        if (flame) flame->Play(true);
    }
    VehicleExtraFX::PlayExtraFX(vehicleAudio.get(), flameSound);
    co_await WaitForSeconds{seconds};
    StopPlayingFlames();
}

void FlameParticles::StopPlayingFlames()
{
    for (const Ref<ParticleSystem>& flame : flameParticles) {
        ParticleSystem* system = flame.get();
        if (!system || !system->isPlaying()) continue;
        system->Stop(true);
        // Clearing removes particles still alive, so the flame vanishes at once.
        system->Clear(true);
    }
}
