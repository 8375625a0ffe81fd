/*
 * Runs the slide as one routine: hide the group, let the layout place the children, record their
 * x, move them out, show the group and ease them back. The frame waits between these steps matter,
 * because the recorded places are read from what the layout has produced.
 */
#include "ui/widgets/PauseButtonAnimation.h"

#include "platform/engine.h"

void PauseButtonAnimation::Start()
{
    finishPos.assign(static_cast<std::size_t>(transform().childCount()), 0.0f);
    layoutGroup = GetComponent<VerticalLayoutGroup>();
    canvasGroup = GetComponent<CanvasGroup>();
}

void PauseButtonAnimation::DoAnimation() { StartRoutine(Animation()); }

Routine PauseButtonAnimation::Animation()
{
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    // Switching the layout off, on and off again, a frame apart, gives it one enabled frame to
    // arrange the children before it lets go of them.
    if (layoutGroup) layoutGroup->SetEnabled(false);
    co_await NextFrame{};
    if (layoutGroup) layoutGroup->SetEnabled(true);
    co_await NextFrame{};
    if (layoutGroup) layoutGroup->SetEnabled(false);
    co_await NextFrame{};
    const int count = transform().childCount();
    finishPos.assign(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) finishPos[static_cast<std::size_t>(i)] = transform().GetChild(i)->localPosition().x;
    co_await NextFrame{};
    for (int i = 0; i < count; ++i) {
        Transform& child = *transform().GetChild(i);
        const Vector3 at = child.localPosition();
        // Children 0, 1 and 2 start at x 1500, 1900 and 2300; y and z stay as the layout set them.
        child.SetLocalPosition({kFirstOffset + kOffsetStep * static_cast<float>(i), at.y, at.z});
    }
    co_await NextFrame{};
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    float elapsed = 0.0f;
    while (elapsed < kSlideSeconds) {
        // At 60 frames a second the share is about 0.13 of the remaining way; the clamp stops a
        // frame longer than 0.125 s from overshooting.
        const float share = Mathf::Clamp(kSlideRate * engine().time().unscaledDeltaTime(), 0.0f, 1.0f);
        // Both limits are checked each frame, since children may come or go while the slide is
        // waiting.
        for (int i = 0; i < transform().childCount() && i < static_cast<int>(finishPos.size()); ++i) {
            Transform& child = *transform().GetChild(i);
            Vector3 at = child.localPosition();
            at.x += (finishPos[static_cast<std::size_t>(i)] - at.x) * share;
            child.SetLocalPosition(at);
        }
        co_await NextFrame{};
        elapsed += engine().time().unscaledDeltaTime();
    }
    // The easing only approaches the layout's places; the slide ends on them.
    for (int i = 0; i < transform().childCount() && i < static_cast<int>(finishPos.size()); ++i) {
        Transform& child = *transform().GetChild(i);
        Vector3 at = child.localPosition();
        at.x = finishPos[static_cast<std::size_t>(i)];
        child.SetLocalPosition(at);
    }
}
