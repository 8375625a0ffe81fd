// A label that types itself out one character per step of game time. The count runs to the length of the raw
// text, markup included, so a text with tags keeps stepping after its last visible character.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui_text.h"

class TextRevealEffect : public Component {
public:
    void ResetText();
    void Reveal();
    void ShowAll();

    Ref<Text> label;
    float timeBetweenCharacters = 0.05f;
    WaitForSeconds waitTime{-1.0f};   // made once, on the first reveal
    bool revealIsActive = false;

private:
    Routine RevealRoutine();
    int TextLength() const;
};
