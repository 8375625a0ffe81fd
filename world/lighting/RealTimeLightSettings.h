// A day and a night reference light, as the older switcher blends between them.
#pragma once

#include "platform/component.h"
#include "platform/light.h"
#include "platform/object.h"

class RealTimeLightSettings : public Component {
public:
    Ref<Light> dayLight;
    Ref<Light> nightLight;
};
