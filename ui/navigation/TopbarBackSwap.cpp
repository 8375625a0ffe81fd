/*
 * Picks one of two icons by the parity of the cycle and gives it the sprite for the button state.
 */
#include "ui/navigation/TopbarBackSwap.h"

#include "platform/transform.h"

void TopbarBackSwap::ChangeBackButtonSprite(int cycle, UITopbar::TopLeftButtonState state)
{
    Image* icon = cycle % 2 != 0 ? backIconB.get() : backIconA.get();
    if (!icon) return;
    icon->transform().SetLocalScale(Vector3::one());
    std::shared_ptr<Sprite> sprite;
    switch (state) {
    case UITopbar::TopLeftButtonState::BACK: sprite = backSprite; break;
    case UITopbar::TopLeftButtonState::HOME: sprite = homeSprite; break;
    case UITopbar::TopLeftButtonState::SETTINGS: sprite = settingsSprite; break;
    }
    // A state without a sprite keeps the icon's old picture, though its scale is already reset.
    if (sprite) icon->SetSprite(sprite);
}
