/*
 * Runs a chase light along the bar as a coroutine. FrontLightsChanged only stores the wish in
 * _shouldEnable; Update compares it with _isSequenceActive and starts or stops the chase once per
 * change. Update does neither while _carInput or _carStatus is missing.
 */
#include "vehicle/visuals/SafetyCarLights.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

void SafetyCarLights::Start()
{
    _carInput = engine().FindObjectOfType<ZAV_CarInput>();
    _carStatus = GetComponentInParent<CarStatus_ActionPhase>();
    if (CarStatus_ActionPhase* car = _carStatus.get()) car->FrontLightsChanged.Add(this, &SafetyCarLights::FrontLightsChanged);
}

void SafetyCarLights::OnDisable()
{
    if (CarStatus_ActionPhase* car = _carStatus.get()) {
        car->FrontLightsChanged.Remove(this, &SafetyCarLights::FrontLightsChanged);
    }
}

void SafetyCarLights::Update()
{
    if (!_carInput || !_carStatus) return;
    if (_shouldEnable && !_isSequenceActive) {
        _isSequenceActive = true;
        currentState = LightState::IDLE;
        StartRoutine(Chase());
        return;
    }
    if (!_shouldEnable && _isSequenceActive) {
        StopAllRoutines();
        // Stopping the routine leaves its last lamp lit, so the bar is darkened here.
        SwitchAllOff();
        _isSequenceActive = false;
    }
}

Routine SafetyCarLights::Chase()
{
    // A bar without sequence lights has nothing to chase; walking it would never wait.
    if (secuenceLights.empty()) co_return;
    while (currentState == LightState::IDLE) {
        // The loop holds iterators across its waits, so secuenceLights must not change size while
        // the chase runs.
        for (const Ref<GameObject>& light : secuenceLights) {
            co_await WaitForSeconds{sequenceFrequency};
            // Off comes before on: with a single lamp both are the same object, and the other
            // order would leave it dark.
            if (GameObject* previous = lastLight.get()) previous->SetActive(false);
            if (GameObject* current = light.get()) current->SetActive(true);
            lastLight = light;
        }
    }
}

void SafetyCarLights::SwitchAllOff()
{
    if (GameObject* green = greenLight.get()) green->SetActive(false);
    if (GameObject* red = redLight.get()) red->SetActive(false);
    for (const Ref<GameObject>& light : secuenceLights) {
        if (GameObject* lamp = light.get()) lamp->SetActive(false);
    }
}
