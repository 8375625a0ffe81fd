#include "frontend/garage/UIScrollReposition.h"

#include "frontend/garage/UIGarageScroll.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"
#include "platform/ui_widgets.h"

RectTransform* UIScrollReposition::Content() const
{
    const ScrollRect* view = scrollRect.get();
    return view ? view->content.get() : nullptr;
}

// The content moves by the card's offset from the view's origin, measured in the view's space (the content
// sits unscaled in the view, so a unit of its anchored position is a unit of that space).
void UIScrollReposition::ElementSelected(RectTransform& target, bool immediate)
{
    RectTransform* content = Content();
    if (!content) return;
    content->SyncPosition();
    target.SyncPosition();
    const Vector3 cardInView = scrollRect->transform().InverseTransformPoint(target.transform().position());
    scrollbarTarget = target;
    to = content->anchoredPosition() - Vector2(cardInView.x, cardInView.y);
    if (immediate) {
        content->SetAnchoredPosition(to);
        timer = timeToCenter;
        return;
    }
    from = content->anchoredPosition();
    timer = 0.0f;
}

void UIScrollReposition::Update()
{
    Step(engine().time().unscaledDeltaTime());
}

// The curve is sampled before the time advances, as the centring always did: the last frame uses the last
// sample below the full duration, so only a curve that reaches 1 early lands exactly on the target.
void UIScrollReposition::Step(float unscaledSeconds)
{
    if (!UIGarageScroll::canCenter) {
        timer = timeToCenter;
        return;
    }
    if (timer >= timeToCenter) return;
    RectTransform* content = Content();
    if (!content) return;
    float k = curveToCenter.Evaluate(timeToCenter > 0.0f ? timer / timeToCenter : 1.0f);
    timer += unscaledSeconds;
    k = Mathf::Clamp01(k);
    content->SetAnchoredPosition(from + (to - from) * k);
}
