// A coloured overlay drawn by the veil shader on its renderer, with a left and a right edge that sweep in and
// out. Every change goes into the veil's property block, which is then applied to the renderer. Three colour
// presets (front, back and secondary back colour each) can be cross-faded, as the store does per tab.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/material.h"
#include "platform/renderer.h"
#include "platform/texture.h"
#include "platform/tween_handle.h"

class QX_Veil : public Component {
public:
    enum class Veil_Position { none = 0, front = 1, back = 2 };

    static constexpr float kColorChangeSeconds = 0.5f;

    void SetParameters(float angle, float offsetL, float offsetR, Color colorF, Color colorB, Color ColorB_secondary,
                       float transparency);
    // onCompletion (may be empty) runs once, when the front colour's fade ends.
    void AnimateTransparency(bool fadeIn, float fadeTime, float cornerMoveTime, std::function<void()> onCompletion);
    void ChangeColor1(std::function<void()> onCompletion);
    void ChangeColor2(std::function<void()> onCompletion);
    void ChangeColor3(std::function<void()> onCompletion);

    Veil_Position veilPosition = Veil_Position::none;
    float Angle = 0.0f;
    float OffsetL = 0.0f;
    float OffsetR = 0.0f;
    Color ColorF{0.0f, 0.0f, 0.0f, 1.0f};
    Color ColorB{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorB_secondary{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorF2{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorB2{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorB2_secondary{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorF3{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorB3{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorB3_secondary{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> backgroundMask;
    Vector4 backgroundMask_ST;
    float Transparency = 1.0f;
    std::optional<MaterialPropertyBlock> _Properties;
    Ref<Renderer> _Renderer;

protected:
    void Awake() override;

private:
    void Apply();
    void WriteColors(Color front, Color back, Color secondary);
    Tween FloatTween(const char* property, float endValue, float duration);
    Tween ColorTween(const char* property, Color endValue, float duration);
    void ChangeColors(Color front, Color back, Color secondary, std::function<void()> onCompletion);
};
