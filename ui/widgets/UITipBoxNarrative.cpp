/*
 * Adds a speaker to the plain tip box: each override runs the base step and then, or for hiding
 * beforehand, handles the portrait, name, arrows or sound belonging to the entry the base class
 * holds.
 */
#include "ui/widgets/UITipBoxNarrative.h"

#include "platform/game_object.h"
#include "ui/widgets/UISound.h"

void UITipBoxNarrative::Awake()
{
    UITipBox::Awake();
    chatactersSprites = {{DialogEntry::Character::EMMA, spriteEmma},
                         {DialogEntry::Character::MIKE, spriteMike},
                         {DialogEntry::Character::GARY, spriteGary},
                         {DialogEntry::Character::Phone, spritePhone},
                         {DialogEntry::Character::Nothing, nullptr}};
}

void UITipBoxNarrative::PreShow()
{
    UITipBox::PreShow();
    if (arrows) arrows->SetActive(isTapAvaliable);
    if (characterImage) {
        auto found = chatactersSprites.find(entry.talker);
        // A talker missing from the map and one whose sprite is unset both give null, which
        // switches the image off.
        const std::shared_ptr<Sprite> portrait = found != chatactersSprites.end() ? found->second : nullptr;
        characterImage->SetEnabled(portrait != nullptr);
        characterImage->SetSprite(portrait);
    }
    if (title) title->SetText(entry.talker == DialogEntry::Character::Nothing ? std::string() : entry.GetCharacterLocalized());
}

void UITipBoxNarrative::Hide()
{
    // PreShow activates the arrows from isTapAvaliable, so a box shown without tapping hides
    // silently.
    if (arrows && arrows->activeInHierarchy()) ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Accept);
    UITipBox::Hide();
}

void UITipBoxNarrative::OnChangeLenguage()
{
    UITipBox::OnChangeLenguage();
    if (title && entry.talker != DialogEntry::Character::Nothing) title->SetText(entry.GetCharacterLocalized());
}
