// One colour of the entry popup's colour row: a press marks it as the chosen one (and no other of its group)
// and makes its colour the player's.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class Image;
class UIMultiplayerAccess;

class UIPlayerColorButton : public Component {
public:
    Color playerColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<Image> selected;
    Ref<UIMultiplayerAccess> access;   // found among the parents when not set
    std::vector<Ref<UIPlayerColorButton>> allButtons;

    void OnClick();

protected:
    void Start() override;
};
