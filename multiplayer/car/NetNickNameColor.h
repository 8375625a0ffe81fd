// Marks a sprite of a nickname label that shows the player's colour.
#pragma once

#include "platform/color.h"
#include "platform/component.h"

class NetNickNameColor : public Component {
public:
    // Tints the sprite renderer of this object; nothing without one.
    void SetColor(const Color& color);
};
