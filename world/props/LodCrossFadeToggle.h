// Switches the cross-fade of one level-of-detail group off and back to its authored fade mode.
#pragma once

#include "platform/component.h"
#include "platform/lod.h"
#include "platform/object.h"

class LodCrossFadeToggle : public Component {
public:
    LODFadeMode initialLODCrossFade = LODFadeMode::None;
    Ref<LODGroup> lodGroup;
    bool started = false;

    // A toggle switched before its own first frame still learns the authored mode first.
    void ToggleLODCrossFade(bool toggle);

protected:
    void Start() override;
};
