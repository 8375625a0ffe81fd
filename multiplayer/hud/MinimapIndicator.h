// A car's marker on the minimap, a child of the car it marks. Each frame: within maxDist of the local player's
// car it sits on its car, turned with the car's heading, and shows icon; farther away it is pinned to the circle of
// radius maxDist around the local car and shows farIcon, so every player stays in view. The range test compares
// squared distances.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class MinimapIndicator : public Component {
public:
    static constexpr float kDefaultMaxDist = 165.2f;   // metres

    float maxDist = kDefaultMaxDist;
    float maxDistSqr = kDefaultMaxDist * kDefaultMaxDist;
    Ref<GameObject> icon;      // shown within range
    Ref<GameObject> farIcon;   // shown out of range

    void SetMaxDist(float metres);
    // Tints every sprite renderer under both icons, inactive ones included.
    void SetColor(const Color& colour);
    // Places the marker for this frame (run by Update).
    void Follow();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowNear(bool near);
};
