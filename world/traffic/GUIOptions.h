// The traffic spawner's debug panel: the target and the starting number of cars with a slider for the target,
// the upside-down respawn time and switch, and the spawner's own switch. Developer builds only: in a release
// build it never joins the immediate-mode pass, so it draws nothing.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class TSTrafficSpawner;

class GUIOptions : public Component {
public:
    Ref<TSTrafficSpawner> spawner;   // the first spawner of the scene when none is set
    int totalCars = 0;               // the spawner's amount when the panel started

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI(ImmediateGui& gui) override;
};
