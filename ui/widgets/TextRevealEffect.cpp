/*
 * Reveal starts a coroutine that raises the label's visible-character limit by one after each
 * wait, while ResetText and ShowAll set that limit directly.
 */
#include "ui/widgets/TextRevealEffect.h"

#include "platform/game_object.h"

int TextRevealEffect::TextLength() const { return label ? static_cast<int>(label->text().size()) : 0; }

void TextRevealEffect::ResetText()
{
    if (label) label->SetMaxVisibleCharacters(0);
}

void TextRevealEffect::ShowAll()
{
    if (label) label->SetMaxVisibleCharacters(TextLength());
}

void TextRevealEffect::Reveal()
{
    if (!label || !label->gameObject().activeInHierarchy()) return;
    StartRoutine(RevealRoutine());
}

Routine TextRevealEffect::RevealRoutine()
{
    revealIsActive = true;
    // A negative wait means not made yet; once it is made, later changes to timeBetweenCharacters
    // have no effect.
    if (waitTime.seconds < 0.0f) waitTime = WaitForSeconds{timeBetweenCharacters};
    int visible = 0;
    label->SetMaxVisibleCharacters(visible);
    while (label && visible < TextLength()) {
        co_await waitTime;
        // The label may have gone during the wait.
        if (!label) break;
        label->SetMaxVisibleCharacters(++visible);
    }
    revealIsActive = false;
}
