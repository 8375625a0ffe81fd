// The height clamp volume: while the player's car is inside, its in-place respawn lifts it no higher than the
// volume's height (under a roof or a bridge). Leaving any such volume switches the clamp off.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class ZAV_CarInput_Quillons;

class AbortRespawn : public Component {
public:
    Ref<ZAV_CarInput_Quillons> car;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    ZAV_CarInput_Quillons* PlayerCar(Collider& other);
};
