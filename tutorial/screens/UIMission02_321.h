// Steps through a list of animations, one per call, showing each one's object; after the last it starts again.
#pragma once

#include <vector>

#include "platform/component.h"
#include "ui/animation/ZavSequence.h"

namespace ZUNO::FTUE {

class UIMission02_321 : public Component {
public:
    void NextSequence();

    std::vector<Ref<ZavSequence>> sequences;
    int index = 0;
};

}  // namespace ZUNO::FTUE
