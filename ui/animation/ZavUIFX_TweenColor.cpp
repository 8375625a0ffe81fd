/*
 * Runs the shared step on whole colours and sends the result to an image taken from the target.
 */
#include "ui/animation/ZavUIFX_TweenColor.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

void ZavUIFX_TweenColor::TakeImage()
{
    if (animationTarget && !UIImageComponent) UIImageComponent = animationTarget->GetComponent<Image>();
}

void ZavUIFX_TweenColor::Awake()
{
    // Lets a play that comes before Start find the image; Start tries again for a target assigned
    // in between, and an image already set is kept.
    TakeImage();
}

void ZavUIFX_TweenColor::Start()
{
    TakeImage();
    ZavUIFX_Tween::Start();
}

void ZavUIFX_TweenColor::WriteColor(Color color) const
{
    if (UIImageComponent) UIImageComponent->SetColor(color);
}

void ZavUIFX_TweenColor::PlayAnimation()
{
    Begin([this] { WriteColor(originalColor); });
}

void ZavUIFX_TweenColor::AnimationIteration(float deltaTime)
{
    // The factor is not clamped: a channel going from 0.2 to 0.6 with a curve value of 1.5 is
    // written as 0.8.
    Iterate(deltaTime, animationTime, animationCurve, originalColor, targetColor, currentChangeFactor,
            currentColorChangeValue, false, [this](Color color) { WriteColor(color); });
}
