/*
 * Passes scaled frame time to its members while its own flag is on. Each member keeps a flag too,
 * so playing and pausing set both, and a member advances here only when both are on. Empty
 * references are skipped.
 */
#include "ui/animation/ZavUIFX_ComplexTween.h"

#include "platform/engine.h"

void ZavUIFX_ComplexTween::Start()
{
    if (playOnAwake) PlayAnimation();
}

void ZavUIFX_ComplexTween::Update()
{
    if (canAnimate) IterateAnimation(engine().time().deltaTime());
}

void ZavUIFX_ComplexTween::PlayAnimation()
{
    canAnimate = true;
    for (const Ref<ZavUIFX_Tween>& member : fx_Array) {
        if (member) member->PlayAnimation();
    }
}

void ZavUIFX_ComplexTween::PauseResumeAnimation(bool pause)
{
    for (const Ref<ZavUIFX_Tween>& member : fx_Array) {
        // Resuming also raises the flag of a member that had finished; its next step finds the
        // time used up and clears it again.
        if (member) member->PauseResumeAnimation(pause);
    }
    canAnimate = !pause;
}

void ZavUIFX_ComplexTween::IterateAnimation(float deltaTime)
{
    for (const Ref<ZavUIFX_Tween>& member : fx_Array) {
        if (member) member->AnimationIteration(deltaTime);
    }
}
