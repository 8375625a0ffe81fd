/*
 * Fades a set of renderers by writing one alpha into their property blocks. A fade starts with
 * FadeStart, advances through repeated FadeIteration calls until the returned clock leaves the
 * range 0 to 1, and ends with FadeFinish, which sets the exact end value. The clock outlives a
 * fade, so a fade-out that interrupts a fade-in at 0.6 starts from 0.6. The instant calls set
 * clock and alpha together.
 */
#include "world/props/LodElement.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/shader_properties.h"

namespace TriggerLod {

int LodElement::_AlphaCrossFadeID = -1;

const MaterialPropertyBlock& LodElement::onePropertyBlock()
{
    static const MaterialPropertyBlock block = [] {
        MaterialPropertyBlock one;
        one.SetFloat(PropertyToID("_AlphaCrossFade"), 1.0f);
        return one;
    }();
    return block;
}

void LodElement::Init()
{
    if (_AlphaCrossFadeID < 0) _AlphaCrossFadeID = PropertyToID("_AlphaCrossFade");
    matBlock.Clear();
    temp_matBlock.Clear();
    alphaValue = 0.0f;
    _time = 0.0f;
    matBlock.SetFloat(_AlphaCrossFadeID, 0.0f);
    ready = true;
}

void LodElement::FadeStart()
{
    if (!ready) Init();
}

float LodElement::FadeIteration(FadeMode mode, float deltaTime)
{
    _mode = mode;
    alphaValue = std::clamp(_time, 0.0f, 1.0f);
    // With frames of 0.1 s the clock moves by 0.3: a fade-in from 0 applies 0, 0.3, 0.6 and 0.9
    // while returning 0.3, 0.6, 0.9 and 1.2, and FadeFinish supplies the final 1.
    _time += (mode == FadeMode::FadeIn ? 1.0f : -1.0f) * deltaTime * kFadeSpeed;
    SetAlphaValue();
    return _time;
}

// A fade-in never lowers a renderer that another level already shows more strongly.
void LodElement::SetAlphaValue()
{
    matBlock.SetFloat(_AlphaCrossFadeID, alphaValue);
    for (const Ref<Renderer>& held : renders) {
        Renderer* renderer = held.get();
        if (!renderer || !renderer->gameObject().activeInHierarchy()) continue;
        if (_mode == FadeMode::FadeIn) {
            renderer->GetPropertyBlock(temp_matBlock);
            // The value is read back from the renderer because another element may have written
            // it: with 0.8 on the renderer, a fade-in at 0.3 leaves it alone.
            if (temp_matBlock.GetFloat(_AlphaCrossFadeID) >= alphaValue) continue;
        }
        renderer->SetPropertyBlock(matBlock);
        TryDisableMeshRender(*renderer, alphaValue);
    }
}

void LodElement::TryDisableMeshRender(Renderer& renderer, float alpha)
{
    if (alphaValue >= 1.0f) renderer.SetPropertyBlock(onePropertyBlock());
    if (alpha <= 0.0f) {
        renderer.SetEnabled(false);
        return;
    }
    if (!renderer.enabled()) renderer.SetEnabled(true);
}

void LodElement::FadeFinish()
{
    if (_mode == FadeMode::None) return;
    const float end = _mode == FadeMode::FadeIn ? 1.0f : 0.0f;
    alphaValue = end;
    _time = end;
    SetAlphaValue();
}

void LodElement::ShowInstant()
{
    SetInstant(1.0f);
}

void LodElement::UnShowInstant()
{
    SetInstant(0.0f);
}

void LodElement::SetInstant(float alpha)
{
    if (!ready) Init();
    alphaValue = alpha;
    _time = alpha;
    matBlock.SetFloat(_AlphaCrossFadeID, alpha);
    // Unlike a fade step, this also reaches renderers on inactive objects, so they already hold
    // the new state when activated.
    for (const Ref<Renderer>& held : renders) {
        Renderer* renderer = held.get();
        if (!renderer) continue;
        renderer->SetPropertyBlock(matBlock);
        TryDisableMeshRender(*renderer, alpha);
    }
}

void LodElement::ForceEnableRender()
{
    for (const Ref<Renderer>& held : renders) {
        Renderer* renderer = held.get();
        if (renderer && renderer->gameObject().activeInHierarchy()) renderer->SetEnabled(true);
    }
}

}  // namespace TriggerLod
