#include "ui/widgets/UITipBoxNarrative.h"

#include "platform/game_object.h"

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
        const std::shared_ptr<Sprite> portrait = found != chatactersSprites.end() ? found->second : nullptr;
        characterImage->SetEnabled(portrait != nullptr);
        characterImage->SetSprite(portrait);
    }
    if (title) title->SetText(entry.talker == DialogEntry::Character::Nothing ? std::string() : entry.GetCharacterLocalized());
}

void UITipBoxNarrative::OnChangeLenguage()
{
    UITipBox::OnChangeLenguage();
    if (title && entry.talker != DialogEntry::Character::Nothing) title->SetText(entry.GetCharacterLocalized());
}
