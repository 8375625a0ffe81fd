/*
 * Turns one sequence step into a tween on the step's target. MakeStepTween checks the step,
 * KindTween picks a builder by animation kind, the builder finds the component it needs and makes
 * the tween, and ApplySettings adds the loops, delay and ease common to all kinds. An empty tween
 * means that the step has nothing to animate, and it passes up through every level unchanged.
 * Tweens built here from a getter and a setter hold checked references, so they do nothing once
 * their component is gone. Building can also modify the step itself.
 */
#include "ui/animation/StepTween.h"

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/culture.h"
#include "platform/light.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/renderer.h"
#include "platform/tween.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequenceStep.h"

namespace {

// Stands in for a duration of zero in RichTextText steps.
constexpr float kShortestTypingSeconds = 0.001f;

// From mode: the tween runs from the step's value (or the current value plus it) to the current value.
template <class V>
void ApplyFrom(Tween& tween, const ZavSequenceStep& step, V current, V stepValue)
{
    // Outside from mode the tween stays as built, running from the current value to the step's.
    if (!step.from) return;
    // With a current alpha of 1 and a step value of -0.25, a relative step starts at 0.75 and an
    // absolute one at -0.25; both end at 1.
    tween.From(step.relative ? current + stepValue : stepValue, false);
}

// Builds a tween from a component's getter and setter. V is deduced from the getter, the setter
// and the end value alike, so the three types must match exactly and the getter must be const.
template <class C, class V>
Tween ValueTween(C& component, V (C::*read)() const, void (C::*write)(V), V endValue, float duration)
{
    // Tested at each call: when the component is gone, the getter gives a default value and the
    // setter does nothing.
    const Ref<C> held(component);
    auto getter = [held, read] { return held ? (held.get()->*read)() : V{}; };
    auto setter = [held, write](V value) {
        if (held) (held.get()->*write)(value);
    };
    return Tweens(component.engine()).To(getter, setter, endValue, duration).SetTarget(component.gameObject());
}

Tween MoveTween(const ZavSequenceStep& step, GameObject& target)
{
    // A RectTransform moves by its anchored position and takes targetVector2; any other object
    // moves by its transform's position and takes targetVector3.
    if (RectTransform* rect = target.GetComponent<RectTransform>()) {
        Tween tween = DOAnchorPos(*rect, step.targetVector2, step.duration);
        ApplyFrom(tween, step, rect->anchoredPosition(), step.targetVector2);
        return tween;
    }
    Tween tween = DOMove(target.transform(), step.targetVector3, step.duration);
    ApplyFrom(tween, step, target.transform().position(), step.targetVector3);
    return tween;
}

Tween RotateTween(const ZavSequenceStep& step, GameObject& target)
{
    Tween tween = DORotate(target.transform(), step.targetVector3, step.duration);
    if (step.from) {
        const Vector3 current = target.transform().eulerAngles();
        // The start has to be a quaternion here, which is why ApplyFrom isn't used. The sum is
        // formed in Euler angles first: a current y of 30 and a relative 90 start at 120.
        tween.From(Quaternion::Euler(step.relative ? current + step.targetVector3 : step.targetVector3), false);
    }
    return tween;
}

Tween ScaleTween(const ZavSequenceStep& step, GameObject& target)
{
    Tween tween = DOScale(target.transform(), step.targetVector3, step.duration);
    ApplyFrom(tween, step, target.transform().localScale(), step.targetVector3);
    return tween;
}

// Width (axis 0) or height (axis 1): the other axis keeps its current size in every mode.
Tween SizeTween(const ZavSequenceStep& step, RectTransform& rect, int axis)
{
    // Read before the tween is made, since both the end value and the from mode's start are built
    // on it.
    const Vector2 current = rect.sizeDelta();
    Vector2 end = current;
    Vector2 offset;
    if (axis == 0) {
        end.x = step.targetFloat;
        offset.x = step.targetFloat;
    } else {
        end.y = step.targetFloat;
        offset.y = step.targetFloat;
    }
    Tween tween = DOSizeDelta(rect, end, step.duration);
    // For a width step of 30 on a size of (200, 50), a relative start is (230, 50) and an absolute
    // one (30, 50).
    if (step.from) tween.From(step.relative ? current + offset : end, false);
    return tween;
}

Tween CanvasGroupTween(const ZavSequenceStep& step, CanvasGroup& group)
{
    Tween tween = DOFade(group, step.targetFloat, step.duration);
    ApplyFrom(tween, step, group.alpha(), step.targetFloat);
    return tween;
}

Tween ImageColorTween(const ZavSequenceStep& step, Image& image)
{
    Tween tween = DOColor(image, step.targetColor, step.duration);
    ApplyFrom(tween, step, image.color(), step.targetColor);
    return tween;
}

Tween ImageFillTween(const ZavSequenceStep& step, Image& image)
{
    Tween tween = DOFillAmount(image, step.targetFloat, step.duration);
    ApplyFrom(tween, step, image.fillAmount(), step.targetFloat);
    return tween;
}

Tween ShakeTween(const ZavSequenceStep& step, Camera& camera, bool rotation)
{
    // The same strength goes to all three axes. The camera's transform is shaken, not a property
    // of its lens.
    const Vector3 strength(step.strength, step.strength, step.strength);
    if (rotation) {
        return DOShakeRotation(camera.transform(), step.duration, strength, step.vibrato, step.randomness,
                               step.fadeOut);
    }
    return DOShakePosition(camera.transform(), step.duration, strength, step.vibrato, step.randomness, false,
                           step.fadeOut);
}

Tween FieldOfViewTween(const ZavSequenceStep& step, Camera& camera)
{
    Tween tween = DOFieldOfView(camera, step.to, step.duration);
    // From mode starts at the step's value and ends at the lens's current field of view.
    if (step.from) tween.From(false);
    return tween;
}

Tween MaterialColorTween(const ZavSequenceStep& step, Renderer& renderer)
{
    // The colour is written to the renderer's shared material, not to the renderer, so whatever
    // else draws with that material changes too.
    const std::shared_ptr<Material> material = renderer.sharedMaterial();
    if (!material) return {};
    // A weak pointer, so a running tween doesn't keep the material alive; after its release the
    // setter does nothing.
    const std::weak_ptr<Material> held = material;
    auto getter = [held] {
        const auto shared = held.lock();
        return shared ? shared->color() : Color::clear();
    };
    auto setter = [held](Color value) {
        if (const auto shared = held.lock()) shared->SetColor(value);
    };
    return Tweens(renderer.engine()).To(getter, setter, step.toColor, step.duration).SetTarget(renderer.gameObject());
}

Tween TrailWidthTween(const ZavSequenceStep& step, TrailRenderer& trail)
{
    const Ref<TrailRenderer> held(trail);
    // Both widths travel in one Vector2, x for the start and y for the end, so a single tween
    // keeps them in step.
    auto getter = [held] { return held ? Vector2(held->startWidth(), held->endWidth()) : Vector2{}; };
    auto setter = [held](Vector2 widths) {
        if (held) held->SetWidths(widths.x, widths.y);
    };
    return Tweens(trail.engine())
        .To(getter, setter, Vector2(step.startWidth, step.endWidth), step.duration)
        .SetTarget(trail.gameObject());
}

Tween SliderTween(ZavSequenceStep& step, Slider& slider)
{
    // Changes the caller's step, which is why this builder takes it without const.
    step.snapping = false;
    return ValueTween(slider, &Slider::value, &Slider::SetValue, step.to, step.duration);
}

// Text colour in 8-bit channels: each channel clamped, scaled to 255 and rounded half to even.
Color EightBit(const Color& color)
{
    // The round trip through Color32 does the rounding: a channel of 0.5 becomes 127.5, then 128,
    // and comes back as about 0.502.
    return Color(Color32(color));
}

Tween FontSizeTween(const ZavSequenceStep& step, Text& label)
{
    return ValueTween(label, &Text::fontSize, &Text::SetFontSize, step.to, step.duration);
}

Tween CounterTween(const ZavSequenceStep& step, Text& label)
{
    const Ref<Text> held(label);
    // The tween's current number lives here, shared by the getter and the setter, because the
    // label holds only text. Counting therefore starts at fromValue, whatever the label shows.
    auto count = std::make_shared<int>(step.fromValue);
    const bool grouped = step.addThousandsSeparator;
    auto getter = [count] { return *count; };
    auto setter = [held, count, grouped](int value) {
        *count = value;
        if (!held) return;
        // The invariant culture keeps the separator the same on every device: 1234567 is shown as
        // 1,234,567.
        held->SetText(grouped ? CultureInfo::Invariant().Format(value, "N0") : std::to_string(value));
    };
    return Tweens(label.engine()).To(getter, setter, step.endValue, step.duration).SetTarget(label.gameObject());
}

// One shown unit of a text: a character, or (with rich text kept intact) a whole tag that takes no place.
struct TextUnit {
    std::string bytes;
    bool tag = false;
};

// Cuts the text into units that can be typed one at a time without splitting a UTF-8 character.
// With keepTags, "<b>é" gives the tag "<b>" and then one unit of two bytes.
std::vector<TextUnit> SplitText(const std::string& text, bool keepTags)
{
    std::vector<TextUnit> units;
    for (std::size_t i = 0; i < text.size();) {
        if (keepTags && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' that is never closed falls through and counts as an ordinary character.
            if (close != std::string::npos) {
                units.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        std::size_t length = 1;
        // The lead byte of a UTF-8 sequence tells its length. The comparison needs an unsigned
        // value, as a plain char may be negative for these bytes.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        // substr stops at the end of the text, so a sequence that is cut short gives a shorter
        // unit and the loop still ends.
        units.push_back({text.substr(i, length), false});
        i += length;
    }
    return units;
}

// Gives the characters to draw from. An empty result, as for None, makes TypingTween show the rest
// of the old text instead.
std::string ScrambleSet(ScrambleMode mode, const std::string& custom)
{
    switch (mode) {
    case ScrambleMode::All: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    case ScrambleMode::Uppercase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    case ScrambleMode::Lowercase: return "abcdefghijklmnopqrstuvwxyz";
    case ScrambleMode::Numerals: return "0123456789";
    case ScrambleMode::Custom: return custom;
    case ScrambleMode::None: return {};
    }
    return {};
}

// Types the new text over the old one: the first part of the new text, then the rest of the old text or, when
// scrambling, random characters up to the new text's length.
Tween TypingTween(const ZavSequenceStep& step, Text& label, float duration)
{
    const Ref<Text> held(label);
    const std::vector<TextUnit> newUnits = SplitText(step.toString, step.richTextEnabled);
    // The old text is split once, when the tween is built; later changes to the label don't affect
    // what is shown behind the typed part.
    const std::vector<TextUnit> oldUnits = SplitText(label.text(), false);
    const std::string scramble = ScrambleSet(step.scrambleMode, step.scrambleChars);
    int visible = 0;
    // Tags are left out of the count, so they take no typing time.
    for (const TextUnit& unit : newUnits) visible += unit.tag ? 0 : 1;
    // The tween runs over a plain number from 0 to 1, kept here because the label has no such
    // property to read.
    auto progress = std::make_shared<float>(0.0f);
    Engine* engine = &label.engine();
    auto getter = [progress] { return *progress; };
    auto setter = [held, progress, newUnits, oldUnits, scramble, visible, engine](float value) {
        *progress = value;
        if (!held) return;
        // From 1 upwards the whole new text counts as typed. Below that the product is cut down:
        // with 5 visible units, 0.5 gives 2.
        const int typed = value >= 1.0f ? visible : static_cast<int>(value * static_cast<float>(visible));
        std::string shown;
        int count = 0;
        for (const TextUnit& unit : newUnits) {
            // Stops only at the next visible unit, so tags directly after the last typed one are
            // still added and a closing tag arrives together with its text.
            if (!unit.tag && count == typed) break;
            shown += unit.bytes;
            count += unit.tag ? 0 : 1;
        }
        if (!scramble.empty()) {
            // Drawn afresh at each update, so the untyped part keeps changing while its length
            // shrinks by one for each typed unit.
            for (int i = typed; i < visible; ++i) {
                const int pick = engine->random().Range(0, static_cast<int>(scramble.size()));
                shown += scramble[static_cast<std::size_t>(pick)];
            }
        } else {
            // Old units are skipped by position: typing "wxyz" over "abc" shows "wxc" at the
            // halfway point.
            for (std::size_t i = static_cast<std::size_t>(typed); i < oldUnits.size(); ++i) shown += oldUnits[i].bytes;
        }
        held->SetText(std::move(shown));
    };
    return Tweens(label.engine()).To(getter, setter, 1.0f, duration).SetTarget(label.gameObject());
}

// Takes the end value from to, toColor, endValue or toString depending on the kind. None of these
// kinds looks at step.from.
Tween TextTween(ZavSequenceStep& step, Text& label)
{
    switch (step.animationType) {
    case AnimType::TextColor:
    case AnimType::RichTextVertexColor: return DOColor(label, step.toColor, step.duration);
    case AnimType::TextFade:
    case AnimType::RichTextFade:
    case AnimType::RichTextFadeFaceColor: return DOFade(label, step.to, step.duration);
    case AnimType::RichTextFaceColor: return DOColor(label, EightBit(step.toColor), step.duration);
    case AnimType::RichTextFontSize: return FontSizeTween(step, label);
    case AnimType::RichTextScale: return DOScale(label.transform(), step.to, step.duration);
    case AnimType::RichTextCounter: return CounterTween(step, label);
    case AnimType::TextToString: return TypingTween(step, label, step.duration);
    case AnimType::RichTextText:
        // Written back to the step, so code that reads its duration afterwards sees the changed
        // value.
        if (step.duration == 0.0f) step.duration = kShortestTypingSeconds;
        return TypingTween(step, label, step.duration);
    default: return {};
    }
}

// Must list the same kinds as the switch in TextTween: one missing here never reaches that
// function and yields no tween.
bool IsTextKind(AnimType kind)
{
    switch (kind) {
    case AnimType::TextColor:
    case AnimType::TextFade:
    case AnimType::TextToString:
    case AnimType::RichTextCounter:
    case AnimType::RichTextFade:
    case AnimType::RichTextFaceColor:
    case AnimType::RichTextFadeFaceColor:
    case AnimType::RichTextFontSize:
    case AnimType::RichTextScale:
    case AnimType::RichTextText:
    case AnimType::RichTextVertexColor: return true;
    default: return false;
    }
}

// Runs make on the target's component, or gives an empty tween if there is none. The result of
// make must be a Tween, so lambdas that return {} have to spell out their return type.
template <class C, class Make>
Tween WithComponent(GameObject& target, Make&& make)
{
    C* component = target.GetComponent<C>();
    return component ? make(*component) : Tween{};
}

Tween CameraTween(const ZavSequenceStep& step, GameObject& target)
{
    // The clip planes and the field of view read step.to, while the shakes use strength, vibrato,
    // randomness and fadeOut.
    return WithComponent<Camera>(target, [&step](Camera& camera) -> Tween {
        switch (step.animationType) {
        case AnimType::CamerashakePosition: return ShakeTween(step, camera, false);
        case AnimType::CamerashakeRotation: return ShakeTween(step, camera, true);
        case AnimType::CameraFieldOfView: return FieldOfViewTween(step, camera);
        case AnimType::CameraFarClipPlane: return DOFarClipPlane(camera, step.to, step.duration);
        case AnimType::CameraNearClipPlane: return DONearClipPlane(camera, step.to, step.duration);
        default: return {};
        }
    });
}

Tween ImageTween(const ZavSequenceStep& step, GameObject& target)
{
    return WithComponent<Image>(target, [&step](Image& image) -> Tween {
        switch (step.animationType) {
        case AnimType::Color: return ImageColorTween(step, image);
        case AnimType::Fill: return ImageFillTween(step, image);
        // The two sprite kinds differ from Color and Fill in ignoring step.from; this one also
        // reads toColor instead of targetColor.
        case AnimType::ImageColorSprite: return DOColor(image, step.toColor, step.duration);
        case AnimType::ImageFadeSprite: return DOFade(image, step.targetFloat, step.duration);
        default: return {};
        }
    });
}

Tween LightTween(const ZavSequenceStep& step, GameObject& target)
{
    return WithComponent<Light>(target, [&step](Light& light) -> Tween {
        switch (step.animationType) {
        case AnimType::LightColor:
            return ValueTween(light, &Light::color, &Light::SetColor, step.toColor, step.duration);
        case AnimType::LightIntensity:
            return ValueTween(light, &Light::intensity, &Light::SetIntensity, step.to, step.duration);
        case AnimType::LightShadowStrength:
            return ValueTween(light, &Light::shadowStrength, &Light::SetShadowStrength, step.to, step.duration);
        default: return {};
        }
    });
}

Tween TrailTween(const ZavSequenceStep& step, GameObject& target)
{
    return WithComponent<TrailRenderer>(target, [&step](TrailRenderer& trail) -> Tween {
        if (step.animationType == AnimType::TrailRendererSize) return TrailWidthTween(step, trail);
        // Every kind other than the size is taken as the time, so the caller must pass only the
        // two trail kinds.
        return ValueTween(trail, &TrailRenderer::time, &TrailRenderer::SetTime, step.toTime, step.duration);
    });
}

// Kinds whose component the engine does not offer (audio sources, outline effects, rigid bodies, per-character
// animators, label materials) and the three kinds that add nothing yield no tween.
Tween KindTween(ZavSequenceStep& step, GameObject& target)
{
    const AnimType kind = step.animationType;
    // Text kinds are taken out first, so the switch below doesn't mention them and would give no
    // tween for them.
    if (IsTextKind(kind)) {
        return WithComponent<Text>(target, [&step](Text& label) { return TextTween(step, label); });
    }
    switch (kind) {
    case AnimType::MoveTransformOrRectTransform: return MoveTween(step, target);
    case AnimType::RotateTransformOrRectTransform: return RotateTween(step, target);
    case AnimType::ScaleTransformOrRectTransform: return ScaleTween(step, target);
    case AnimType::FadeCanvasGroup:
        return WithComponent<CanvasGroup>(target,
                                          [&step](CanvasGroup& group) { return CanvasGroupTween(step, group); });
    case AnimType::Color:
    case AnimType::Fill:
    case AnimType::ImageColorSprite:
    case AnimType::ImageFadeSprite: return ImageTween(step, target);
    case AnimType::WidthRectTransform:
    case AnimType::HeightRectTransform:
        return WithComponent<RectTransform>(target, [&step, kind](RectTransform& rect) {
            // The captured kind selects the axis, letting one builder serve both width and height.
            return SizeTween(step, rect, kind == AnimType::WidthRectTransform ? 0 : 1);
        });
    case AnimType::CamerashakePosition:
    case AnimType::CamerashakeRotation:
    case AnimType::CameraFieldOfView:
    case AnimType::CameraFarClipPlane:
    case AnimType::CameraNearClipPlane: return CameraTween(step, target);
    case AnimType::LightColor:
    case AnimType::LightIntensity:
    case AnimType::LightShadowStrength: return LightTween(step, target);
    case AnimType::MaterialColor:
        return WithComponent<Renderer>(target,
                                       [&step](Renderer& renderer) { return MaterialColorTween(step, renderer); });
    case AnimType::SliderValue:
        return WithComponent<Slider>(target, [&step](Slider& slider) { return SliderTween(step, slider); });
    case AnimType::TrailRendererSize:
    case AnimType::TrailRendererTime: return TrailTween(step, target);
    default: return {};
    }
}

void ApplySettings(Tween& tween, const ZavSequenceStep& step)
{
    tween.SetLoops(step.loopCount, step.loopType).SetDelay(step.delay);
    // A custom curve replaces the named ease, and overshoot then goes unused.
    if (step.customEase) {
        tween.SetEase(step.customEaseCurve);
    } else {
        tween.SetEase(step.ease, step.overshoot);
    }
    if (step.relative) tween.SetRelative(true);
}

}  // namespace

// Builds the tween without starting it; playing is left to the caller. The callbacks are attached
// only to an active tween, so when the result is empty neither will run, and a caller waiting for
// onComplete has to check for that.
Tween MakeStepTween(ZavSequenceStep& step, std::function<void()> onPlay, std::function<void()> onComplete)
{
    GameObject* target = step.target.get();
    const int kind = static_cast<int>(step.animationType);
    // The kind is compared as a number because an enum can hold a value outside its named ones; 0
    // and kLastAnimType are both still accepted.
    if (!target || kind < 0 || kind > kLastAnimType) return {};
    Tween tween = KindTween(step, *target);
    // Covers a missing component, a missing material and a kind without a builder in one test,
    // before any setting touches the tween.
    if (!tween.IsActive()) return {};
    ApplySettings(tween, step);
    if (onPlay) tween.OnPlay(std::move(onPlay));
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}
