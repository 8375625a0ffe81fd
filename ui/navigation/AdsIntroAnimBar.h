// One bar of the ad intro: it moves from one point to another, changes width and colour, each channel along its
// own curve after its own start delay, on real time. Frames of 0.1 s or longer do not advance it.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/curves.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"

class AdsIntroAnimBar : public Component {
public:
    static constexpr float kLongestFrame = 0.1f;

    void ConfigureToStart();
    void StartAnim(float globalScaleValue);
    void StopAnim() { animate = false; }

    Ref<Image> image;
    Ref<RectTransform> rectTransform;
    bool animate = false;
    float scaleTime = 1.0f;
    float _moveTime = 0.0f;
    float _widthTime = 0.0f;
    float _colorTime = 0.0f;
    Ref<Transform> startPoint;
    Ref<Transform> endPoint;
    AnimationCurve moveCurve;
    float timeToStartMove = 1.0f;
    float timeToCompleteMovement = 1.0f;
    float initWidth = 0.0f;
    float finishWidht = 0.0f;
    AnimationCurve widhtCurve;
    float timeToStartWidth = 1.0f;
    float timeToCompleteWidth = 1.0f;
    Vector2 initDeltaSize;
    Vector3 finishDeltaSize;
    Color initColor;
    Color finishColor;
    AnimationCurve colorCurve;
    float timeToStartColor = 1.0f;
    float timeToCompleteColor = 1.0f;
    float globalScale = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    float Progress(const AnimationCurve& curve, float clock, float completion) const;
};
