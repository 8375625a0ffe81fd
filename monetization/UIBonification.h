// The reward-obtained popup, as far as the toasts close it: a close runs once (its buttons stop taking taps,
// its particle burst plays, then the popup closes); further calls while it closes are ignored. What it shows
// comes with the reward popups.
#pragma once

#include <vector>

#include "platform/particles.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavPopUp.h"

class UIBonification : public NavPopUp {
public:
    void Close();
    bool isClosing() const { return closing; }

    std::vector<Ref<Button>> buttons;
    Ref<ParticleSystem> closeParticles;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;

private:
    bool closing = false;
};
