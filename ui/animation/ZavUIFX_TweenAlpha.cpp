/*
 * Feeds the base class's shared step with two alphas and writes the result into the image's
 * colour. Without an image the time still runs but nothing is written.
 */
#include "ui/animation/ZavUIFX_TweenAlpha.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

void ZavUIFX_TweenAlpha::Start()
{
    // Comes before the base Start, which may play at once and write the first alpha.
    if (animationTarget && !UIImageComponent) UIImageComponent = animationTarget->GetComponent<Image>();
    ZavUIFX_Tween::Start();
}

void ZavUIFX_TweenAlpha::WriteAlpha(float alpha) const
{
    if (!UIImageComponent) return;
    // Read afresh on each write, so a tint set by other code in the meantime survives.
    Color color = UIImageComponent->color();
    color.a = alpha;
    UIImageComponent->SetColor(color);
}

void ZavUIFX_TweenAlpha::PlayAnimation()
{
    Begin([this] { WriteAlpha(originalAlpha); });
}

void ZavUIFX_TweenAlpha::AnimationIteration(float deltaTime)
{
    Iterate(deltaTime, animationTime, animationCurve, originalAlpha, targetAlpha, currentChangeFactor,
            currentAlphaChangeValue, true, [this](float alpha) { WriteAlpha(alpha); });
}
