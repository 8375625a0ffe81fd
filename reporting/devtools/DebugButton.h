// The traffic switches of the debug button panel: one removes the traffic of the scene, the other makes every
// traffic car glide kinematically. Each flips its own flag and shows it in the button's label (the action's name
// and "on" or "off"). The two switches are rows of a debug panel (a toggle each). Developer builds only: in a
// release build neither switch does anything and the panel never joins the immediate-mode pass.
#pragma once

#include <string>

#include "platform/component.h"

class DebugButton : public Component {
public:
    std::string label;
    bool trafficOn = true;
    bool wheelPhysicsOn = true;

    // Off: destroys the cars' container "TrafficCarsContainer" (with every car), the first spawner and the first
    // road network's object, at once and only when all three exist.
    void DeleteTraffic();
    // Off: the first spawner's close range is kept and set to 0 (every car glides from its next despawn pass);
    // on: the kept range comes back.
    void OnlySimplePhysicsTraffic();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI(ImmediateGui& gui) override;

private:
    void ShowState(const char* action, bool on);

    float storedCloserRange = 0.0f;
};
