/*
 * Runs a small state machine from Update, driven by throttle and speed. _currentTime holds the
 * full-throttle time, _isPlaying marks that the start sound has been triggered, and _isEmitting
 * that the flame burns; BackToIdle resets all three together. Sounds are optional: without an
 * extra audio source the emitters still switch.
 */
#include "vehicle/visuals/FlameEngineParticles.h"

#include "frame/audio/IVehicleAudio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/visuals/VehicleExtraFX.h"

void FlameEngineParticles::Start()
{
    _carInput = GetComponentInParent<ZAV_CarInput_Quillons>();
    if (const ZAV_CarInput_Quillons* input = _carInput.get()) {
        _vehicleAudio = input->GetComponentInChildren<IVehicleAudio>();
    }
}

void FlameEngineParticles::Update()
{
    ZAV_CarInput_Quillons* input = _carInput.get();
    if (!input) return;
    if (input->Get_GasInput() >= 1.0f && input->Get_CurrentSpeed() > kMinimumReadout) {
        CountTowardsFlame();
        return;
    }
    // The first counted frame makes the time nonzero and BackToIdle zeroes it, so the return to
    // idle runs once rather than on every idle frame.
    if (_currentTime != 0.0f) BackToIdle();
}

void FlameEngineParticles::CountTowardsFlame()
{
    if (_isEmitting) return;
    AudioSource* extra = VehicleExtraFX::Source(_vehicleAudio.get());
    if (!_isPlaying) {
        if (extra) {
            extra->SetClip(_startSound);
            extra->Play();
        }
        _isPlaying = true;
    }
    // With a delay of 1 s and frames of 0.25 s, four frames count up to 1.0 and the fifth lights
    // the flame.
    if (_currentTime < delay) {
        _currentTime += engine().time().deltaTime();
        return;
    }
    if (extra) {
        extra->SetClip(_combustionSound);
        extra->loop = true;
        extra->Play();
    }
    if (ParticleSystem* combustion = _combustionEmitter.get()) combustion->Play(true);
    if (ParticleSystem* idle = _idleEmitter.get()) idle->Stop(true);
    _isEmitting = true;
}

void FlameEngineParticles::BackToIdle()
{
    if (AudioSource* extra = VehicleExtraFX::Source(_vehicleAudio.get())) {
        // Dropping the clip and the loop flag ends the repeating combustion sound.
        extra->SetClip(nullptr);
        extra->loop = false;
        extra->Play();
    }
    // Tested before _isEmitting is cleared below, otherwise the stop sound would never play.
    if (_isEmitting) VehicleExtraFX::PlayExtraFX(_vehicleAudio.get(), _stopSound);
    _currentTime = 0.0f;
    if (ParticleSystem* idle = _idleEmitter.get()) idle->Play(true);
    if (ParticleSystem* combustion = _combustionEmitter.get()) combustion->Stop(true);
    _isEmitting = false;
    _isPlaying = false;
}
