/*
 * Feeds the veil shader through one property block, which Awake creates and fills from the fields.
 * Immediate changes and tweens alike write into that block and then apply it to the renderer.
 * Tweens also read their current value from the block, so a fade first writes its starting values
 * there, while a colour change carries on from whatever is showing. The block must exist before
 * anything can be written, so calls made before Awake have no effect.
 */
#include "ui/animation/QX_Veil.h"

#include "platform/engine.h"
#include "platform/tween.h"
#include "ui/animation/ZavSequenceManager.h"

namespace {
// The tweens keep these names as bare pointers while they run. String literals live for the whole
// program; the buffer of a temporary string would not.
constexpr const char* kAngle = "_Angle";
constexpr const char* kOffsetL = "_OffsetL";
constexpr const char* kOffsetR = "_OffsetR";
constexpr const char* kColorF = "_ColorF";
constexpr const char* kColorB = "_ColorB";
constexpr const char* kColorBSecond = "_ColorB_second";
constexpr const char* kMainTex = "_MainTex";
constexpr const char* kMainTexST = "_MainTex_ST";
// The edges' positions while the veil is away.
constexpr float kHiddenOffsetL = -1.0f;
constexpr float kHiddenOffsetR = 1.0f;

// Replaces the alpha instead of scaling it; a caller that wants scaling multiplies first.
Color WithAlpha(Color color, float alpha)
{
    color.a = alpha;
    return color;
}
}  // namespace

void QX_Veil::Awake()
{
    _Renderer = GetComponent<Renderer>();
    // Must come before SetParameters, which returns at once without a block.
    _Properties.emplace();
    SetParameters(Angle, OffsetL, OffsetR, ColorF, ColorB, ColorB_secondary, Transparency);
}

void QX_Veil::Apply()
{
    if (_Renderer && _Properties) _Renderer->SetPropertyBlock(*_Properties);
}

// Fills the block only: the caller has to check that _Properties exists beforehand and call Apply
// afterwards.
void QX_Veil::WriteColors(Color front, Color back, Color secondary)
{
    _Properties->SetColor(kColorF, front);
    _Properties->SetColor(kColorB, back);
    _Properties->SetColor(kColorBSecond, secondary);
}

// Writes the arguments into the block but not into the fields, so a later fade or ChangeColor1
// goes by the fields again.
void QX_Veil::SetParameters(float angle, float offsetL, float offsetR, Color colorF, Color colorB,
                            Color ColorB_secondaryValue, float transparency)
{
    if (!_Properties || !_Renderer) return;
    // Starts from what the renderer already has, so properties not written below keep their
    // values.
    _Renderer->GetPropertyBlock(*_Properties);
    if (backgroundMask) {
        _Properties->SetTexture(kMainTex, backgroundMask);
        _Properties->SetVector(kMainTexST, backgroundMask_ST);
    }
    _Properties->SetFloat(kAngle, angle);
    _Properties->SetFloat(kOffsetL, offsetL);
    _Properties->SetFloat(kOffsetR, offsetR);
    // Transparency scales each colour's own alpha: an alpha of 0.8 with a transparency of 0.5 is
    // drawn as 0.4.
    WriteColors(WithAlpha(colorF, colorF.a * transparency), WithAlpha(colorB, colorB.a * transparency),
                WithAlpha(ColorB_secondaryValue, ColorB_secondaryValue.a * transparency));
    Apply();
}

// Each step writes the value into the block and applies it; the tweens die when they complete.
Tween QX_Veil::FloatTween(const char* property, float endValue, float duration)
{
    // Both lambdas test this reference at each call, so a tween that outlives the veil reads a
    // default and writes nothing.
    const Ref<QX_Veil> self(*this);
    auto getter = [self, property] { return self && self->_Properties ? self->_Properties->GetFloat(property) : 0.0f; };
    auto setter = [self, property](float value) {
        if (!self || !self->_Properties) return;
        self->_Properties->SetFloat(property, value);
        self->Apply();
    };
    // The tween is returned without being started, so the caller can attach a completion first.
    // OutQuad moves fast at the start: from -1 to 0, half the time already gives -0.25.
    return Tweens(engine()).To(getter, setter, endValue, duration).SetEase(Ease::OutQuad).SetRecyclable(true)
        .SetAutoKill(true).SetTarget(gameObject());
}

Tween QX_Veil::ColorTween(const char* property, Color endValue, float duration)
{
    const Ref<QX_Veil> self(*this);
    auto getter = [self, property] {
        return self && self->_Properties ? self->_Properties->GetColor(property) : Color::clear();
    };
    auto setter = [self, property](Color value) {
        if (!self || !self->_Properties) return;
        self->_Properties->SetColor(property, value);
        self->Apply();
    };
    return Tweens(engine()).To(getter, setter, endValue, duration).SetEase(Ease::OutQuad).SetRecyclable(true)
        .SetAutoKill(true).SetTarget(gameObject());
}

void QX_Veil::AnimateTransparency(bool fadeIn, float fadeTime, float cornerMoveTime, std::function<void()> onCompletion)
{
    if (!_Properties) return;
    // With animations switched off the end state is written at once and onCompletion runs before
    // this method returns. Fading out then only clears the alphas and leaves the edges where they
    // are.
    if (!ZavSequenceManager::IsSystemEnabled()) {
        if (fadeIn) {
            WriteColors(ColorF, ColorB, ColorB_secondary);
            _Properties->SetFloat(kOffsetL, OffsetL);
            _Properties->SetFloat(kOffsetR, OffsetR);
        } else {
            WriteColors(WithAlpha(ColorF, 0.0f), WithAlpha(ColorB, 0.0f), WithAlpha(ColorB_secondary, 0.0f));
        }
        Apply();
        if (onCompletion) onCompletion();
        return;
    }
    // Fading in runs from the colours without alpha and the hidden edges to the veil's own values; fading out
    // the other way round.
    auto from = [fadeIn](Color color) { return fadeIn ? WithAlpha(color, 0.0f) : color; };
    auto to = [fadeIn](Color color) { return fadeIn ? color : WithAlpha(color, 0.0f); };
    // The starting values have to be in the block before the tweens are made, because their
    // getters read it.
    WriteColors(from(ColorF), from(ColorB), from(ColorB_secondary));
    _Properties->SetFloat(kOffsetL, fadeIn ? kHiddenOffsetL : OffsetL);
    _Properties->SetFloat(kOffsetR, fadeIn ? kHiddenOffsetR : OffsetR);
    Apply();
    Tween front = ColorTween(kColorF, to(ColorF), fadeTime);
    // Tied to the front colour alone, so the edges may still be moving: with a fadeTime of 0.3 and
    // a cornerMoveTime of 0.5, it runs about 0.2 seconds before they stop.
    if (onCompletion) front.OnComplete(std::move(onCompletion));
    front.Play();
    ColorTween(kColorB, to(ColorB), fadeTime).Play();
    ColorTween(kColorBSecond, to(ColorB_secondary), fadeTime).Play();
    FloatTween(kOffsetL, fadeIn ? OffsetL : kHiddenOffsetL, cornerMoveTime).Play();
    FloatTween(kOffsetR, fadeIn ? OffsetR : kHiddenOffsetR, cornerMoveTime).Play();
}

// Writes no starting colours, so a change made in the middle of another fade continues from the
// colours currently in the block.
void QX_Veil::ChangeColors(Color front, Color back, Color secondary, std::function<void()> onCompletion)
{
    if (!_Properties) return;
    Tween frontTween = ColorTween(kColorF, front, kColorChangeSeconds);
    if (onCompletion) frontTween.OnComplete(std::move(onCompletion));
    frontTween.Play();
    ColorTween(kColorB, back, kColorChangeSeconds).Play();
    ColorTween(kColorBSecond, secondary, kColorChangeSeconds).Play();
}

// Returns to the colours that Awake and the fades use.
void QX_Veil::ChangeColor1(std::function<void()> onCompletion)
{
    ChangeColors(ColorF, ColorB, ColorB_secondary, std::move(onCompletion));
}

// Only the block changes; ColorF and its companions stay, so the next AnimateTransparency starts
// from the first preset again.
void QX_Veil::ChangeColor2(std::function<void()> onCompletion)
{
    ChangeColors(ColorF2, ColorB2, ColorB2_secondary, std::move(onCompletion));
}

void QX_Veil::ChangeColor3(std::function<void()> onCompletion)
{
    ChangeColors(ColorF3, ColorB3, ColorB3_secondary, std::move(onCompletion));
}
