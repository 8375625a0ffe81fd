/*
 * Turns lamp objects on and off in a pattern chosen by mode, with a coroutine for the moving
 * patterns. Profile changes and SetLightsActiveState both end in SetLightsActive, which lights the
 * group only if lightsAllowed, lightsOn and its argument are all true, and otherwise darkens it
 * and stops the routines. StartBehabiour then begins the pattern from its start.
 */
#include "vehicle/visuals/LightController.h"

#include <algorithm>

#include "platform/game_object.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/FlareModule.h"

void LightController::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &LightController::OnPerformanceProfileChanged);
    OnPerformanceProfileChanged();
    wfsInterval = WaitForSeconds{timeInterval};
    wfsTimeBursts = WaitForSeconds{timeBetweenBursts};
    if (!startActive) return;
    // The profile's permission applies from the next profile change or switch.
    lightsOn = true;
    StartBehabiour();
}

void LightController::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &LightController::OnPerformanceProfileChanged);
    StopAllRoutines();
}

void LightController::OnPerformanceProfileChanged()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const Profile* profile = manager ? manager->actualProfile : nullptr;
    if (!profile) return;
    for (const auto& module : profile->modules) {
        const auto* flares = dynamic_cast<const FlareModule*>(module.get());
        if (!flares) continue;
        lightsAllowed = flares->lightsFlareEnabled;
        SetLightsActive(lightsAllowed);
    }
}

void LightController::SetLightsActiveState(bool active)
{
    // The request is kept in lightsOn, so one made while the profile forbids flares takes effect
    // when a later profile allows them.
    lightsOn = active;
    SetLightsActive(active);
}

void LightController::SetLightsActive(bool active)
{
    const bool effective = lightsAllowed && lightsOn && active;
    ShowAll(effective);
    if (effective) {
        StartBehabiour();
    } else {
        StopAllRoutines();
    }
}

void LightController::StartBehabiour()
{
    switch (mode) {
    case Behabiour::Static:
        ShowAll(true);
        return;
    case Behabiour::Blink:
        // Passing false darkens the group and stops the earlier routine, so the new one does not
        // run beside it; this cannot recurse, as only an effective true leads back here.
        SetLightsActive(false);
        StartRoutine(BlinkRoutine());
        return;
    case Behabiour::Burst:
        SetLightsActive(false);
        StartRoutine(BurstRoutine());
        return;
    }
}

Routine LightController::BlinkRoutine()
{
    bool visible = true;
    for (;;) {
        co_await wfsInterval;
        visible = !visible;
        ShowAll(visible);
    }
}

Routine LightController::BurstRoutine()
{
    const std::size_t n = lights.size();
    const std::size_t b = static_cast<std::size_t>(std::clamp(burstSize, 0, static_cast<int>(n)));
    ShowAll(!invertBurst);
    for (;;) {
        // With 5 lamps, burstSize 2 and invertBurst true, lamps 0 and 1 light first, then 1 and 2,
        // 2 and 3, 3 and 4; the last loop then puts out 3 and 4 one by one.
        for (std::size_t i = 0; i < b; ++i) Show(i, invertBurst);
        for (std::size_t i = 0; i < n - b; ++i) {
            co_await wfsInterval;
            Toggle(i);
            Toggle(i + b);
        }
        for (std::size_t i = n - b; i < n; ++i) {
            co_await wfsInterval;
            Toggle(i);
        }
        // A group of n lamps gives n waits per cycle, so without a pause only an empty group would
        // loop without suspending.
        if (timeBetweenBursts > 0.0f) {
            co_await wfsTimeBursts;
        } else if (n == 0) {
            co_await NextFrame{};
        }
    }
}

void LightController::ShowAll(bool visible)
{
    for (std::size_t i = 0; i < lights.size(); ++i) Show(i, visible);
}

void LightController::Show(std::size_t index, bool visible)
{
    if (index >= lights.size()) return;
    if (GameObject* lamp = lights[index].get()) lamp->SetActive(visible);
}

void LightController::Toggle(std::size_t index)
{
    if (index >= lights.size()) return;
    if (GameObject* lamp = lights[index].get()) lamp->SetActive(!lamp->activeInHierarchy());
}
