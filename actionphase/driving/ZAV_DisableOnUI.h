// The switch between the world-only and the display-only parts of a car object: when created it shows the
// world parts and hides the display ones; RemoveAllElements destroys both, for a car that keeps neither.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class ZAV_DisableOnUI : public Component {
public:
    std::vector<Ref<GameObject>> enviroObjects;
    std::vector<Ref<GameObject>> uiObjects;

    void RemoveAllElements();

protected:
    void Awake() override;
};
