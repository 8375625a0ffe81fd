// Swaps the icon of the top bar's left button: the icon of this cycle (B on odd cycles, A on even ones) takes
// the sprite of the button's state.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "ui/animation/UITopbar.h"

class TopbarBackSwap : public Component {
public:
    void ChangeBackButtonSprite(int cycle, UITopbar::TopLeftButtonState state);

    Ref<Image> backIconA;
    Ref<Image> backIconB;
    std::shared_ptr<Sprite> settingsSprite;
    std::shared_ptr<Sprite> homeSprite;
    std::shared_ptr<Sprite> backSprite;
};
