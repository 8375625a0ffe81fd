// The tip box of a speaking character: portrait, localised name and a tap-to-continue indicator.
#pragma once

#include <map>
#include <memory>

#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "ui/widgets/UITipBox.h"

class UITipBoxNarrative : public UITipBox {
public:
    void PreShow() override;
    void Hide() override;
    void OnChangeLenguage() override;

    Ref<Text> title;
    std::map<DialogEntry::Character, std::shared_ptr<Sprite>> chatactersSprites;
    std::shared_ptr<Sprite> spriteEmma, spriteGary, spriteMike, spritePhone;
    Ref<Image> characterImage;
    Ref<GameObject> arrows;

protected:
    void Awake() override;
};
