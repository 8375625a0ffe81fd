// The paintable parts of one wheel object: rim and tyre renderers, the brake disc, and where its calliper sits.
// Wheel customization fills and reads them when it swaps wheels.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"

class CarWheelRefs : public Component {
public:
    std::vector<Ref<MeshRenderer>> wheelRenderers;
    Ref<MeshRenderer> brakeDiscRenderer;
    Vector3 caliperOffset;
    Ref<GameObject> caliperRef;
};
