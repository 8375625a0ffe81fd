/*
 * Setup stores the two numbers and StartEffect turns their difference into a rate, so Setup comes
 * first; Update then advances and writes the count each frame.
 */
#include "ui/widgets/UINumberIncrementEffect.h"

#include "platform/engine.h"

void UINumberIncrementEffect::Setup(int initial, int final)
{
    initialNumber = initial;
    finalNumber = final;
    animating = false;
    Write(initialNumber);
}

void UINumberIncrementEffect::StartEffect(float seconds)
{
    duration = seconds;
    currentProgress = 0.0f;
    targetProgress = static_cast<float>(finalNumber - initialNumber);
    // From 100 to 150 in 2 s the rate is 25 per second; after 0.5 s the progress is 12.5 and the
    // label shows 112, the fraction cut off.
    progressStep = targetProgress / seconds;
    animating = true;
}

void UINumberIncrementEffect::Update()
{
    if (!animating) return;
    currentProgress += engine().time().deltaTime() * progressStep;
    if (currentProgress >= targetProgress) {
        currentProgress = targetProgress;
        animating = false;
    }
    Write(static_cast<int>(static_cast<float>(initialNumber) + currentProgress));
}

void UINumberIncrementEffect::Write(int number)
{
    if (lblNumber) lblNumber->SetText(std::to_string(number) + appendLabel);
}
