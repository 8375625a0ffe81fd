// The five voices of a traffic car: motor, brake, tyre skid, horn and collision. The driving adapter feeds them
// while the car drives on its wheels near the player and mutes them all when it glides far away, so only the
// cars around the player are heard. Every voice does nothing while muted; after unmuting only the horn gets its
// level back at once, the other voices when they are next fed.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

class TrafficCarAudioManager : public Component {
public:
    Ref<AudioSource> motorAudioSource;
    float MinMotorPitch = 0.8f;
    float MaxMotorPitch = 1.6f;
    float MinMotorVolume = 0.3f;
    float MaxMotorVolume = 0.8f;
    float idleThreshold = 0.1f;
    AudioClipPtr motorAccellClip;
    AudioClipPtr motorIdleClip;

    Ref<AudioSource> brakeAudioSource;
    float MinBrakeVolume = 0.0f;
    float MaxBrakeVolume = 0.6f;
    float brakeThreshold = 0.5f;
    float minimumSpeedForBrakeSound = 10.0f;   // m/s
    AudioClipPtr brakeClip;

    Ref<AudioSource> collisionAudioSource;
    std::vector<AudioClipPtr> collisionClips;
    float minCollisionVolume = 0.3f;
    float maxCollisionVolume = 1.0f;
    float minCollisionMagnitude = 1.0f;    // m/s of relative speed
    float maxCollisionMagnitude = 15.0f;

    Ref<AudioSource> wheelAudioSource;
    AudioClipPtr skidWheelsClip;
    float minSlip = 1.0f;
    float maxSlip = 4.0f;
    float maxSkidVolume = 1.0f;
    float minSkidPitch = 1.0f;
    float maxSkidPitch = 1.2f;
    float skidVolumeAttenuation = 0.001f;

    Ref<AudioSource> hornAudioSource;
    float hornVolume = 0.4f;
    float hornVolumeAtenuation = 0.01f;
    float hornPitch = 1.0f;
    AudioClipPtr hornClip;

    float SkidValue = 0.0f;
    float BrakeInput = 0.0f;
    float BrakeVolume = 0.0f;
    bool muted = false;

    void MuteAll(bool mute);
    void ReproduceMotorSound(float engineOutput);
    void ReproduceBrakeSound(float brakeInput, float speed);
    // Once per wheel per frame, with the wheel's sideways slip.
    void ReproduceWheelSkidSound(float wheelSlip);
    // Asked while the player's car is in the way: a silent horn sounds on about half of the requests.
    void ReproduceHornSound(bool active);
    void ReproduceCollisionSound(float collisionMagnitude);

private:
    void Fade(AudioSource& source, float step);
};
