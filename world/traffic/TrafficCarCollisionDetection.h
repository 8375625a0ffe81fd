// Hands the strength of every collision of its car (the relative speed) to the car's collision voice.
#pragma once

#include "platform/component.h"

class TrafficCarAudioManager;

class TrafficCarCollisionDetection : public Component {
public:
    TrafficCarAudioManager* audioManager = nullptr;

protected:
    void OnCollisionEnter(const Collision& collision) override;
};
