// Layers that lean with the device's tilt: the acceleration is filtered per frame (not per second) and each
// layer moves by its own share of it from where it started.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

class Parallax : public Component {
public:
    struct Layer {
        float amountX = 1.0f;
        float amountY = 0.6f;
        std::vector<Ref<GameObject>> transforms;
        std::vector<Vector3> positions;
    };

    std::vector<Layer> layers;
    float smooth = 0.5f;
    // Added on every frame, so the settled vertical input is the acceleration's y + verticalOffset / smooth.
    float verticalOffset = 0.1f;
    Vector3 input;

protected:
    void Start() override;
    void Update() override;
};
