// The scene's table of ground materials (one manager per scene).
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "vehicle/physics/GroundMaterial.h"

class GroundMaterialManager : public Component {
public:
    // The registered manager, or null.
    static GroundMaterialManager* Instance;

    std::vector<std::shared_ptr<GroundMaterial>> groundMaterials;
    std::shared_ptr<GroundMaterial> defaultGroundMaterial;
    std::shared_ptr<PhysicMaterial> waterMaterial;

    // The first entry whose physicMaterial is the given one (a missing material matches an entry without
    // one); otherwise, or with an empty table, defaultGroundMaterial (which may be null).
    std::shared_ptr<GroundMaterial> GetGroundMaterial(const PhysicMaterial* physicMaterial) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
