// Scene data kept with the HD material swap: the scene's swap managers and the HD materials they refer to. It has
// no behaviour of its own.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"

class Material;
class MaterialLoaderManager;

class MaterialRereference : public Component {
public:
    std::vector<Ref<MaterialLoaderManager>> bundles;
    std::vector<std::shared_ptr<Material>> allMT_refs;
};
