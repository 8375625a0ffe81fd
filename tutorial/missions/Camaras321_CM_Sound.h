// The countdown sounds of a three-two-one camera sequence: each NextSound (an animation or timeline event) plays
// the next of "three", "two", "one", "go", and starts again after "go".
#pragma once

#include "platform/component.h"

namespace ZUNO::FTUE {

class Camaras321_CM_Sound : public Component {
public:
    void NextSound();

    int indexSound = 0;
};

}  // namespace ZUNO::FTUE
