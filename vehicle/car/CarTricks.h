// A small per-car counter that the driven car runs once per physics step and that flushes itself just
// before every save. The car owns its tricks; a trick whose car is gone does nothing.
#pragma once

#include "platform/object.h"

class CarStatus_ActionPhase;

class CarTricks {
public:
    explicit CarTricks(CarStatus_ActionPhase& car);
    virtual ~CarTricks();
    CarTricks(const CarTricks&) = delete;
    CarTricks& operator=(const CarTricks&) = delete;

    virtual void UpdateTrick(float deltaTime) { (void)deltaTime; }
    virtual void ForceUpdateTrick() {}

protected:
    Ref<CarStatus_ActionPhase> _carStatus;

private:
    void OnPreSaveStage() { ForceUpdateTrick(); }
};
