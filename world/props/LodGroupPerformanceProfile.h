// Prebuilt variants of one level-of-detail group, entry i for graphics profile i: only the variant of the
// profile in force is on. A profile without an entry leaves all of them off.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class LodGroupPerformanceProfile : public Component {
public:
    std::vector<Ref<GameObject>> lodGroup_profile;

    void UpdateProfiles();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
