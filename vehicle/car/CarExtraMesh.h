// One optional body kit of a car: the renderers it adds per role, the meshes damage must leave alone, and the
// wheel pivots it brings. Presets name a kit by its guid.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/renderer.h"

class CarExtraMesh : public Component {
public:
    std::string guid;
    std::vector<Ref<Renderer>> extraBodyMeshes;
    std::vector<Ref<Renderer>> extraDetailsMeshes;
    std::vector<Ref<Renderer>> extraGlassMeshes;
    std::vector<Ref<Renderer>> extraLicensePlates;
    std::vector<Ref<Renderer>> extraElements;
    std::vector<Ref<MeshFilter>> excludeDeformation;
    std::vector<Ref<GameObject>> extraWheelsPivots;
};
