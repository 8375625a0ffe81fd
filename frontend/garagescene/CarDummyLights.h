// The front lights of a garage display car: on at night, off by day, left as they are in between.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class CarDummyLights : public Component {
public:
    void SetFrontLights(bool state);
    void CheckLights();

    Ref<GameObject> lightsObject;   // the front light meshes and light sources
};
