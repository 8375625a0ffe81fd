/*
 * While enabled, the element listens to its background's cull changes and answers each with a
 * scale tween; disabling and quitting both drop the listener.
 */
#include "ui/widgets/ScrollTweenElement.h"

#include "platform/transform.h"

#include "platform/tween_shortcuts.h"

void ScrollTweenElement::OnEnable()
{
    if (!background) return;
    // Removing first keeps a single registration if one is already there.
    background->onCullStateChanged.Remove(this, &ScrollTweenElement::OnCullStateChanged);
    background->onCullStateChanged.Add(this, &ScrollTweenElement::OnCullStateChanged);
}

void ScrollTweenElement::OnDisable() { StopListening(); }
void ScrollTweenElement::OnApplicationQuit() { StopListening(); }

void ScrollTweenElement::StopListening()
{
    if (background) background->onCullStateChanged.Remove(this, &ScrollTweenElement::OnCullStateChanged);
}

void ScrollTweenElement::OnCullStateChanged(bool culled)
{
    const float from = culled ? 1.0f : 0.5f;
    const float to = culled ? 0.5f : 1.0f;
    // The start scale is set outright: becoming visible jumps to 0.5 and grows to 1, being culled
    // does the reverse.
    transform().SetLocalScale({from, from, from});
    tween = DOScale(transform(), to, kPopSeconds).SetEase(Ease::OutExpo).SetAutoKill(true);
    tween.Play();
}
