// Editor-only objects: deactivated when the game starts.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class DisableOnDevice : public Component {
protected:
    void Start() override { gameObject().SetActive(false); }
};
