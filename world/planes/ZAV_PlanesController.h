// Runs the airport's planes one at a time, picked at random and never the same twice in a row.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class ZAV_PlanePhysics;

class ZAV_PlanesController : public Component {
public:
    std::vector<Ref<ZAV_PlanePhysics>> planesAI;
    Ref<ZAV_PlanePhysics> currentPlaneAI;
    int previousPlaneIndex = -1;

    void PlaneStartMovement();
    void PlaneMovementCompleted(ZAV_PlanePhysics* plane);
    void StopBehabiour();
    void ResumeBehabiour();

protected:
    void Start() override;
};
