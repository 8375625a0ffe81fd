// A developer shortcut on the driving scene's debug button: marks the airport, the off-road zone and a garage
// visited at once, which ends the guidance, and then removes the button.
#pragma once

#include "platform/component.h"

namespace ZUNO::FTUE {

class SkipBeaconsCheto : public Component {
public:
    void SkipBeacons();
};

}  // namespace ZUNO::FTUE
