// A FloatingAxis that also stretches along its z axis so that its tip reaches the target: a strut that keeps
// joining the body and the wheel as the suspension moves. It runs again after the frame's updates, once the
// wheels have been placed.
#pragma once

#include "vehicle/physics/FloatingAxis.h"

class FloatingElasticAxis : public FloatingAxis {
public:
    Ref<GameObject> tip;

    void UpdateAction() override;

protected:
    void LateUpdate() override { UpdateAction(); }
};
