// The debug switch panel: one on/off switch per test action, each a row of the immediate-mode panel whose
// label is the action and "on" or "off". Every switch flips its own bit first and then acts on the new state;
// the label shows the last toggle, not the real state of the target. A missing target leaves the game as it
// is. Developer builds only: in a release build no switch does anything and the panel never joins the pass.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class DebugButton : public Component {
public:
    enum class DebugActions { Shaders = 0, Publi = 3, ComplexUI = 6, Traffic = 7, TrafficComplexPhysics = 8,
                              VehicleDamage = 9, muteSFX = 10, none = 999 };

    std::string label;   // the last toggled switch's label
    bool trafficOn = true;
    bool wheelPhysicsOn = true;
    bool shadersOn = true;
    bool publiOn = true;
    bool complexUIOn = true;
    bool vehicleDamageOn = true;
    bool sfxOn = true;
    Ref<GameObject> dynamicHud;   // the parent of the scene's UIDynamicParent, looked up once

    // Off: the gameplay camera renders with the lightmap-only replacement shader; on: without it.
    void ToggleShaders();
    // Off: ads removed (the profile's remove-ads flag); on: ads shown.
    void TogglePubli();
    // Off: the dynamic HUD hidden; on: shown.
    void ToggleDynamicHUD();
    // Off: destroys the cars' container "TrafficCarsContainer" (with every car), the first spawner and the first
    // road network's object, at once and only when all three exist.
    void DeleteTraffic();
    // Off: the first spawner's close range is kept and set to 0 (every car glides from its next despawn pass);
    // on: the kept range comes back.
    void OnlySimplePhysicsTraffic();
    // Off: the scene's car damage switched off; on: back on.
    void DisableDamage();
    // Off: car and gameplay sound effects muted; on: unmuted.
    void ToggleSFX();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI(ImmediateGui& gui) override;

private:
    void ShowState(const char* action, bool on);

    float storedCloserRange = 0.0f;
    bool dynamicHudLookedUp = false;
};
