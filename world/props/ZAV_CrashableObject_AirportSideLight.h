// An airport side light: a crashable whose parts listed to stay (its base) are detached when it starts, so
// they stand where they are when the light is knocked away.
#pragma once

#include "world/props/ZAV_CrashableObject.h"

class ZAV_CrashableObject_AirportSideLight : public ZAV_CrashableObject {
protected:
    void Start() override;
};
