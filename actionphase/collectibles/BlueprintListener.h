// On a pickup's model: while its renderer is on screen the model spins with the scene's other pickups and its
// glow faces the camera.
#pragma once

#include "platform/component.h"

class RotateBlueprints;

class BlueprintListener : public Component {
public:
    Ref<RotateBlueprints> rotateBlueprints;
    Ref<GameObject> blueprint;   // the model that spins
    Ref<GameObject> flash;       // the glow that faces the camera

protected:
    void Awake() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Remove();
};
