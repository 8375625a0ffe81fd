#include "monetization/UIBonification.h"

void UIBonification::ConfigurePreShow(PopUpCallback callback)
{
    closing = false;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(true);
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UIBonification::Close()
{
    if (closing) return;
    closing = true;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(false);
    if (closeParticles) closeParticles->Play();
    ClosePopup();
}
