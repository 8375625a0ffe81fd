#include "platform/ui_scroll_snap.h"

#include "platform/engine.h"
#include "platform/rect_transform.h"

int ScrollSnap::screenCount() const
{
    return content ? content->transform().childCount() : 0;
}

float ScrollSnap::ScreenOffset(int index) const
{
    const auto* view = GetComponent<RectTransform>();
    const float width = view ? view->rect().width : 0.0f;
    return -static_cast<float>(index) * width;
}

void ScrollSnap::GoToScreen(int index)
{
    if (index < 0 || index >= screenCount() || index == current) return;
    current = index;
    slideFrom = content->anchoredPosition().x;
    slideElapsed = 0.0f;
    sliding = true;
    onScreenChanged.Raise(index);
}

void ScrollSnap::LateUpdate()
{
    if (!sliding || !content) return;
    slideElapsed += engine().time().unscaledDeltaTime();
    const float t = snapSeconds > 0.0f ? Mathf::Clamp01(slideElapsed / snapSeconds) : 1.0f;
    Vector2 position = content->anchoredPosition();
    position.x = Mathf::Lerp(slideFrom, ScreenOffset(current), Mathf::SmoothStep(0.0f, 1.0f, t));
    content->SetAnchoredPosition(position);
    sliding = t < 1.0f;
}
