// The online HUD's emoji picker: a toggle button opens and closes the group of emoji buttons; a chosen emoji
// goes out through the local player's networked car and closes the group.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Image;
class Sprite;

class UI_EmojisHUD : public Component {
public:
    static constexpr float kOpenScale = 0.5f;     // the group grows from this scale when it opens
    static constexpr float kOpenSeconds = 0.5f;

    Ref<GameObject> emojiGroup;
    Ref<Image> spriteImage;
    std::shared_ptr<Sprite> emojiSprite;   // toggle icon while closed
    std::shared_ptr<Sprite> closeSprite;   // toggle icon while open

    void EmojiGroupClicked();
    void EmojiIndexClicked(const std::string& name);

protected:
    void OnEnable() override;

private:
    void Close();
};
