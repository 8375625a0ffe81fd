/*
 * Maps a talker to a localization key and resolves it, like the line's own text, through the
 * shared lookup.
 */
#include "ui/widgets/DialogEntry.h"

#include "ui/widgets/UIUtils.h"

std::string DialogEntry::characterNameKeys(Character character)
{
    switch (character) {
    case Character::EMMA: return "str_character_name_02";
    case Character::GARY: return "str_character_name_03";
    case Character::MIKE: return "str_character_name_01";
    case Character::Phone:
    case Character::Nothing: return {};
    }
    // Reached by a value that no case names; it gets an empty key too.
    return {};
}

std::string DialogEntry::GetCharacterKey() const { return characterNameKeys(talker); }

std::string DialogEntry::GetCharacterLocalized() const
{
    // Talkers without a name key return here, before any lookup.
    if (talker == Character::Phone || talker == Character::Nothing) return {};
    return ZUNO::UI::UIUtils::LocalizedText(GetCharacterKey());
}

std::string DialogEntry::GetTextLocalized() const { return ZUNO::UI::UIUtils::LocalizedText(textKey); }
