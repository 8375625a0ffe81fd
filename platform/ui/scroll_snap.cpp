/*
 * Lays pages side by side in content, each as wide as this object's own rectangle, and shows one
 * by shifting content to the left. GoToScreen changes current and raises the event at once, and
 * LateUpdate then carries out the slide. Removing a page or calling UpdateLayout ends a slide and
 * jumps to the current page, while AddChild just lays the pages out again.
 */
#include "platform/ui_scroll_snap.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"

int ScrollSnap::screenCount() const
{
    return content ? content->transform().childCount() : 0;
}

float ScrollSnap::ViewportWidth() const
{
    const auto* view = GetComponent<RectTransform>();
    return view ? view->rect().width : 0.0f;
}

float ScrollSnap::ScreenOffset(int index) const
{
    // With a width of 300, page 2 needs content at -600.
    return -static_cast<float>(index) * ViewportWidth();
}

void ScrollSnap::SetCurrent(int index)
{
    if (index == current) return;
    current = index;
    onScreenChanged.Raise(index);
}

void ScrollSnap::GoToScreen(int index)
{
    // Without content screenCount is 0, so this test also protects the use of content below.
    if (index < 0 || index >= screenCount() || index == current) return;
    slideFrom = content->anchoredPosition().x;
    slideElapsed = 0.0f;
    sliding = true;
    SetCurrent(index);
}

void ScrollSnap::AddChild(GameObject& page)
{
    if (!content) return;
    page.transform().SetParent(&content->transform(), true);
    DistributePages();
}

GameObject* ScrollSnap::RemoveChild(int index)
{
    if (index < 0 || index >= screenCount()) return nullptr;
    Transform* page = content->transform().GetChild(index);
    page->SetParent(nullptr, true);
    const int left = screenCount();
    // Removing page 1 while page 3 is current makes it page 2, so the same page stays in view.
    // Removing the last page while it is current falls back to the one before.
    if (index < current || current >= left) {
        SetCurrent(std::max(0, current - 1));
    }
    UpdateLayout();
    return &page->gameObject();
}

void ScrollSnap::DistributePages()
{
    if (!content) return;
    const float width = ViewportWidth();
    const int count = screenCount();
    content->SetAnchors({0.0f, content->anchorMin().y}, {0.0f, content->anchorMax().y});
    content->SetPivot({0.0f, content->pivot().y});
    content->SetSizeDelta({width * static_cast<float>(count), content->sizeDelta().y});
    for (int i = 0; i < count; ++i) {
        auto* page = content->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (!page) continue;
        page->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        page->SetPivot({0.0f, 0.5f});
        page->SetSizeDelta({width, 0.0f});
        page->SetAnchoredPosition({width * static_cast<float>(i), 0.0f});
    }
}

void ScrollSnap::UpdateLayout()
{
    if (!content) return;
    SetCurrent(std::clamp(current, 0, std::max(0, screenCount() - 1)));
    DistributePages();
    sliding = false;
    content->SetAnchoredPosition({ScreenOffset(current), content->anchoredPosition().y});
}

void ScrollSnap::LateUpdate()
{
    if (!sliding || !content) return;
    slideElapsed += engine().time().unscaledDeltaTime();
    const float t = snapSeconds > 0.0f ? Mathf::Clamp01(slideElapsed / snapSeconds) : 1.0f;
    Vector2 position = content->anchoredPosition();
    // The target is worked out each frame, so a change of width during the slide still ends on the
    // page.
    position.x = Mathf::Lerp(slideFrom, ScreenOffset(current), Mathf::SmoothStep(0.0f, 1.0f, t));
    content->SetAnchoredPosition(position);
    sliding = t < 1.0f;
}
