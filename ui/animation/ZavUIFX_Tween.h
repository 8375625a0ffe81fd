// A small self-driven animation of one property of one interface element along an authored curve, from an
// initial to a target value over a fixed time, optionally looping. It steps itself each frame on real time
// (so it runs during pause and bullet time) unless a complex tween drives it; panels switch these components
// off while hidden, so they only advance on visible panels.
//
// Each step: f = curve(time / animationTime) and the value initial + (target - initial) * f. When the time is
// up the animation stops where its last frame left it (the target is not written); a looping one writes the
// initial value and runs again from the next frame.
#pragma once

#include "platform/component.h"
#include "platform/curves.h"
#include "platform/math.h"

class RectTransform;

class ZavUIFX_Tween : public Component {
public:
    virtual void PlayAnimation() = 0;
    virtual void AnimationIteration(float deltaTime) = 0;
    virtual void PauseResumeAnimation(bool pause) { canAnimate = !pause; }

    Ref<RectTransform> animationTarget;
    bool loop = false;
    bool singleAnimation = true;
    bool playOnAwake = false;
    bool canAnimate = false;
    float currentTime = 0.0f;

protected:
    void Start() override;
    void Update() override;

    // The shared step. clampFactor: the written value uses f clamped to 0..1 (the stored progress keeps f).
    template <class V, class Write>
    void Iterate(float deltaTime, float animationTime, const AnimationCurve& curve, V initial, V target,
                 float& progress, V& last, bool clampFactor, Write&& write)
    {
        if (!canAnimate) return;
        currentTime += deltaTime;
        if (currentTime < animationTime) {
            const float f = curve.Evaluate(currentTime / animationTime);
            progress = f;
            last = initial + (target - initial) * (clampFactor ? Mathf::Clamp01(f) : f);
            write(last);
            return;
        }
        canAnimate = false;
        if (!loop) return;
        write(initial);
        currentTime = 0.0f;
        canAnimate = true;
    }

    // Playing starts from the initial value.
    template <class Write>
    void Begin(Write&& writeInitial)
    {
        currentTime = 0.0f;
        writeInitial();
        canAnimate = true;
    }

    static AnimationCurve DefaultCurve() { return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }
};
