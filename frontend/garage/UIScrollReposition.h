// Moves a scroll view's content so that one card sits at the view's centre: at once, or along a curve over
// timeToCenter seconds of real time. A drag stops a centring for good; the next selection starts a new one.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/curves.h"
#include "platform/math.h"
#include "platform/object.h"

class RectTransform;
class ScrollRect;

class UIScrollReposition : public Component {
public:
    static constexpr float kDefaultTimeToCenter = 0.05f;

    void ElementSelected(RectTransform& target, bool immediate);
    // One frame of the centring, `unscaledSeconds` long; allocates nothing.
    void Step(float unscaledSeconds);
    bool IsCentering() const { return timer < timeToCenter; }

    std::vector<Ref<RectTransform>> rectTransforms;
    Ref<ScrollRect> scrollRect;
    Vector2 from, to;
    Ref<RectTransform> scrollbarTarget;
    float timer = kDefaultTimeToCenter;
    // Reaches 1 before the end, so the last frame, sampled below the full time, lands on the target.
    AnimationCurve curveToCenter = AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
    float timeToCenter = kDefaultTimeToCenter;

protected:
    void Update() override;

private:
    RectTransform* Content() const;
};
