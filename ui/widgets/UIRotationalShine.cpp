/*
 * While animating, each frame turns the object and moves its alpha one way, with fadingOut holding
 * the direction. Without a canvas group it still turns but does not pulse.
 */
#include "ui/widgets/UIRotationalShine.h"

#include "platform/engine.h"

void UIRotationalShine::Awake()
{
    rectTransform = GetComponent<RectTransform>();
    canvasGroup = GetComponent<CanvasGroup>();
    rotation = Vector3{};
}

void UIRotationalShine::Update()
{
    if (!animating) return;
    const float delta = engine().time().unscaledDeltaTime();
    Transform& spin = transform();
    spin.SetLocalRotation(spin.localRotation() * Quaternion::Euler({0.0f, 0.0f, rotationSpeed * delta}));
    if (!canvasGroup) return;
    if (fadingOut) {
        canvasGroup->SetAlpha(Mathf::Clamp(canvasGroup->alpha() - fadeSpeed * delta, minAlpha, 1.0f));
        // The clamp returns the bound itself, so the exact comparison can detect the end of the
        // fade and reverse it.
        if (canvasGroup->alpha() == minAlpha) fadingOut = false;
        return;
    }
    canvasGroup->SetAlpha(Mathf::Clamp(canvasGroup->alpha() + fadeSpeed * delta, 0.0f, 1.0f));
    if (canvasGroup->alpha() == 1.0f) fadingOut = true;
}
