// One line of character dialog for the tip boxes: who speaks, the text's localisation key, and how the box is
// dismissed.
#pragma once

#include <string>

enum class TipBoxTap { NoTap = 0, InButton = 1, InScreen = 2 };

class DialogEntry {
public:
    enum class Character { EMMA = 0, GARY = 1, MIKE = 2, Phone = 3, Nothing = 4 };

    DialogEntry() = default;
    DialogEntry(Character speaker, std::string key, TipBoxTap mode)
        : talker(speaker), textKey(std::move(key)), tapMode(mode)
    {
    }

    // The localised display name; empty for Phone and Nothing.
    std::string GetCharacterLocalized() const;
    std::string GetCharacterKey() const;
    std::string GetTextLocalized() const;

    static std::string characterNameKeys(Character character);

    Character talker = Character::Phone;
    std::string textKey;
    TipBoxTap tapMode = TipBoxTap::InScreen;
};
