// One level of detail of a triggered-LOD prop: a set of renderers that fade together through the
// "_AlphaCrossFade" value of their property blocks. Fully shown renderers share one block with alpha 1; fully
// faded ones are disabled.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/material.h"
#include "platform/object.h"

class Renderer;

namespace TriggerLod {

class LodElement {
public:
    enum class FadeMode : std::int32_t { None = 0, FadeIn = 1, FadeOut = 2 };

    // A fade runs this many clock units per second of game time (about a third of a second in all).
    static constexpr float kFadeSpeed = 3.0f;

    static int _AlphaCrossFadeID;
    static const MaterialPropertyBlock& onePropertyBlock();

    std::vector<Ref<Renderer>> renders;
    MaterialPropertyBlock matBlock;
    MaterialPropertyBlock temp_matBlock;
    float alphaValue = 0.0f;
    float _time = 0.0f;
    FadeMode _mode = FadeMode::None;

    bool initialised() const { return ready; }
    void Init();
    void FadeStart();
    // One step of the fade clock; the alpha applied lags the clock by one step. Returns the new clock.
    float FadeIteration(FadeMode mode, float deltaTime);
    void FadeFinish();
    void ShowInstant();
    void UnShowInstant();
    void SetAlphaValue();
    void TryDisableMeshRender(Renderer& renderer, float alpha);
    void ForceEnableRender();

private:
    void SetInstant(float alpha);
    bool ready = false;
};

}  // namespace TriggerLod
