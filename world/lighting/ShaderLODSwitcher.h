// The shader detail level an object was authored for; data only in the game.
#pragma once

#include "platform/component.h"

class ShaderLODSwitcher : public Component {
public:
    enum class ShaderLODLevel { Low = 100, Medium = 200, High = 400, Ultra = 600 };

    ShaderLODLevel lod = ShaderLODLevel::Ultra;
};
