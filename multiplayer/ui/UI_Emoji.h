// One button of the emoji picker: a click sends the emoji its image shows, by the sprite's name.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Button;
class Image;
class UI_EmojisHUD;

class UI_Emoji : public Component {
public:
    Ref<UI_EmojisHUD> uiEmojisHud;
    Ref<Image> emoji;
    Ref<Button> button;   // its own, taken at start

    void EmojiClicked();

protected:
    void Start() override;
};
