// A fixed prop that switches its levels of detail by how many of the camera's detector spheres hold it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "world/props/LodSwitcher.h"
#include "world/quality/PerformanceProfileRuntime.h"

namespace TriggerLod {

class LodSwitcherSimpleTrigger : public PerformanceProfileRuntime {
public:
    LOD_State lodState = LOD_State::Cull;
    Ref<LodSwitcher> high_lodGroup;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
};

// The graphics profile index in force, -1 without a performance manager or profile.
int CurrentProfileIndex();

}  // namespace TriggerLod
