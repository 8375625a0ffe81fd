/*
 * Hooks the button's click at start and, on each click, reads the sprite from the image at that
 * moment and passes its name to the picker.
 */
#include "multiplayer/ui/UI_Emoji.h"

#include "multiplayer/ui/UI_EmojisHUD.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "platform/ui_widgets.h"

void UI_Emoji::Start()
{
    button = GetComponent<Button>();
    Button* own = button.get();
    // Without a picker the button's existing listeners stay untouched.
    if (!uiEmojisHud || !own) return;
    own->onClick.RemoveAllListeners();
    own->onClick.Add(this, &UI_Emoji::EmojiClicked);
}

void UI_Emoji::EmojiClicked()
{
    const Image* image = emoji.get();
    UI_EmojisHUD* picker = uiEmojisHud.get();
    if (!image || !picker) return;
    const std::shared_ptr<Sprite>& sprite = image->sprite();
    picker->EmojiIndexClicked(sprite ? sprite->name() : std::string());
}
