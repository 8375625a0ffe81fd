// Fills the prop pools when its scene starts, so the first props the player meets need no new instances.
#pragma once

#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "world/props/PropType.h"

class PropElement;

struct PrePoolType {
    PropType propID = PropType::None;
    int num_elements = 0;
};

class PrePoolObjects : public Component {
public:
    std::vector<PrePoolType> prePoolList;

protected:
    void Start() override;

private:
    // Elements of a kind are held until all of that kind have arrived, so the pool ends with num_elements
    // distinct instances rather than one instance taken and returned num_elements times.
    struct KindBatch {
        int awaited = 0;
        std::vector<Ref<PropElement>> held;
    };

    void PullPropElementCallback(PropType type, PropElement* element);

    std::map<PropType, KindBatch> batches;
};
