// Tweens of interface elements and cameras. The getters and setters hold the component by Ref, so a tween
// that outlives its element reads zero and writes nothing.
#include "platform/tween_ui_shortcuts.h"

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_graphics.h"

namespace {

// V is deduced from the reader, the writer and endValue together, so all three must agree on
// exactly the same type, and the writer has to take it by value.
template <class C, class V>
Tween PropertyTween(C& component, V (C::*read)() const, void (C::*write)(V), V endValue, float duration)
{
    // Both lambdas copy this Ref, since they run after this function has returned, and test it at
    // each call.
    const Ref<C> held(component);
    auto getter = [held, read] { return held ? (held.get()->*read)() : V{}; };
    auto setter = [held, write](V value) {
        if (held) (held.get()->*write)(value);
    };
    // SetTarget returns a reference to the temporary handle; returning Tween by value copies it
    // before the temporary ends.
    return Tweens(component.engine()).To(getter, setter, endValue, duration).SetTarget(component.gameObject());
}

}  // namespace

Tween DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration, bool snapping)
{
    // Snapping rounds x and y separately to whole numbers at each write.
    return PropertyTween(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, endValue,
                         duration)
        .SetSnapping(snapping);
}

Tween DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration, bool snapping)
{
    return PropertyTween(rect, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, endValue, duration)
        .SetSnapping(snapping);
}

Tween DOFade(CanvasGroup& group, float endValue, float duration)
{
    return PropertyTween(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, endValue, duration);
}

Tween DOColor(Graphic& graphic, Color endValue, float duration)
{
    // Writes all four channels, so a DOFade running on the same graphic would have its alpha
    // overwritten, and the other way round.
    return PropertyTween(graphic, &Graphic::color, &Graphic::SetColor, endValue, duration);
}

Tween DOFade(Graphic& graphic, float endValue, float duration)
{
    const Ref<Graphic> held(graphic);
    // Alpha is only one channel of the colour here, without a reader and writer pair used for it,
    // so PropertyTween does not fit.
    auto getter = [held] { return held ? held->color().a : 0.0f; };
    auto setter = [held](float alpha) {
        if (!held) return;
        // The colour is read again at each write, so changes made to red, green and blue during
        // the fade are kept.
        Color color = held->color();
        color.a = alpha;
        held->SetColor(color);
    };
    return Tweens(graphic.engine()).To(getter, setter, endValue, duration).SetTarget(graphic.gameObject());
}

Tween DOFillAmount(Image& image, float endValue, float duration)
{
    // The end value is passed on as given, with no range check at this point.
    return PropertyTween(image, &Image::fillAmount, &Image::SetFillAmount, endValue, duration);
}

Tween DOFieldOfView(Camera& camera, float endValue, float duration)
{
    return PropertyTween(camera, &Camera::fieldOfView, &Camera::SetFieldOfView, endValue, duration);
}

Tween DONearClipPlane(Camera& camera, float endValue, float duration)
{
    return PropertyTween(camera, &Camera::nearClipPlane, &Camera::SetNearClipPlane, endValue, duration);
}

Tween DOFarClipPlane(Camera& camera, float endValue, float duration)
{
    return PropertyTween(camera, &Camera::farClipPlane, &Camera::SetFarClipPlane, endValue, duration);
}
