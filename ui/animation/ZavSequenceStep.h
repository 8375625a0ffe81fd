// One authored step of a step sequence: what it animates, toward which value, and how it is placed and eased.
// The fields are editor data; the sequence builder reads the ones its kind needs.
#pragma once

#include <array>
#include <string>

#include "platform/color.h"
#include "platform/curves.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/tween_handle.h"

// The step kinds, by number (authored data stores the number).
enum class AnimType : int {
    // Give a new kind the next free number and raise kLastAnimType with it. Renumbering an entry
    // would change what already saved steps animate.
    None = 0,
    MoveTransformOrRectTransform = 1,
    RotateTransformOrRectTransform = 2,
    ScaleTransformOrRectTransform = 3,
    FadeCanvasGroup = 4,
    Color = 5,
    Fill = 6,
    WidthRectTransform = 7,
    HeightRectTransform = 8,
    AudioSourceVolumeFade = 9,
    AudioSourcePitch = 10,
    CamerashakePosition = 11,
    CamerashakeRotation = 12,
    CameraFieldOfView = 13,
    CameraFarClipPlane = 14,
    CameraNearClipPlane = 15,
    ImageColorSprite = 16,
    ImageFadeSprite = 17,
    LightColor = 18,
    LightIntensity = 19,
    LightShadowStrength = 20,
    MaterialColor = 21,
    OutLineFade = 22,
    OutLineColor = 23,
    RigidbodyMoveRuntimeOnly = 24,
    RigidbodyJumpRuntimeOnly = 25,
    RigidbodyRotateRuntimeOnly = 26,
    SliderValue = 27,
    TextColor = 28,
    TextFade = 29,
    TextToString = 30,
    TrailRendererSize = 31,
    TrailRendererTime = 32,
    TransformLocalJump = 33,
    RichTextColorChar = 34,
    RichTextCounter = 35,
    RichTextFade = 36,
    RichTextFadeChar = 37,
    RichTextFaceColor = 38,
    RichTextFadeFaceColor = 39,
    RichTextFontSize = 40,
    RichTextGlowColor = 41,
    RichTextOffsetChar = 42,
    RichTextOutlineColor = 43,
    RichTextPunchCharOffset = 44,
    RichTextPunchCharRot = 45,
    RichTextPunchCharScale = 46,
    RichTextRotateChar = 47,
    RichTextScale = 48,
    RichTextScaleChar = 49,
    RichTextShakeCharOffset = 50,
    RichTextShakeRotationCharOffset = 51,
    RichTextShakeScaleCharOffset = 52,
    RichTextText = 53,
    RichTextVertexColor = 54,
};

// Must equal the highest number above, so the valid range is 0 to 54 with None included.
inline constexpr int kLastAnimType = 54;

enum class ScrambleMode : int { None = 0, All = 1, Uppercase = 2, Lowercase = 3, Numerals = 4, Custom = 5 };
// Used by two separate fields below, rotatemode and rotateMode.
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

// One class serves all the kinds, so a step carries many fields its own kind has no use for.
// ZavSequence itself reads join, postDelay and the two events, and hands the whole step to
// MakeStepTween for the rest.
class ZavSequenceStep {
public:
    // Editor previews: keep the values aside and bring them back.
    void PlayPreview();
    void StopPreview();

    bool _linkingSeq = false;
    bool _fold = false;
    Ref<GameObject> target;
    // When the kind gives no active tween, ZavSequence skips the step together with its postDelay.
    AnimType animationType = AnimType::None;
    std::string dropdownRawList;
    ::Color color{0.0f, 0.0f, 0.0f, 255.0f};
    float duration = 0.0f;
    float delay = 0.0f;
    // Belongs to this step alone; the loops and loopType of ZavSequence repeat the sequence as a
    // whole.
    int loopCount = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool customEase = false;
    AnimationCurve customEaseCurve;
    float overshoot = 0.0f;
    bool from = false;
    Vector2 targetVector2;
    Vector3 targetVector3;
    float targetFloat = 0.0f;
    ::Color targetColor{0.0f, 0.0f, 0.0f, 0.0f};
    float strength = 0.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    float to = 0.0f;
    float startWidth = 0.0f;
    float endWidth = 0.0f;
    // The fields ending in _bkp repeat the defaults of their counterparts, such as 10, 90 and
    // true, so a default changed above has to be changed here as well. Fields such as duration and
    // toColor have no such copy.
    Vector2 targetVector2_bkp;
    Vector3 targetVector3_bkp;
    float targetFloat_bkp = 0.0f;
    ::Color targetColor_bkp{0.0f, 0.0f, 0.0f, 0.0f};
    float strength_bkp = 0.0f;
    int vibrato_bkp = 10;
    float randomness_bkp = 90.0f;
    bool fadeOut_bkp = true;
    float to_bkp = 0.0f;
    float startWidth_bkp = 0.0f;
    float endWidth_bkp = 0.0f;
    ::Color toColor{0.0f, 0.0f, 0.0f, 255.0f};
    std::array<::Color, 2> ca{::Color{0.0f, 0.0f, 0.0f, 0.0f}, ::Color{0.0f, 0.0f, 0.0f, 0.0f}};
    std::array<::Color, 2> cb{::Color{0.0f, 0.0f, 0.0f, 0.0f}, ::Color{0.0f, 0.0f, 0.0f, 0.0f}};
    float toTime = 0.0f;
    Vector3 rbTo;
    bool snapping = false;
    Vector3 endValueRbJump;
    float jumpPower = 0.0f;
    int numJumps = 0;
    // Differs from rotateMode further down only by the case of one letter; they are two fields,
    // and setting one leaves the other as it was.
    RotateMode rotatemode = RotateMode::Fast;
    // A text value, not a conversion function.
    std::string toString;
    bool richTextEnabled = true;
    ScrambleMode scrambleMode = ScrambleMode::None;
    std::string scrambleChars;
    int fromValue = 0;
    int endValue = 0;
    bool addThousandsSeparator = true;
    int charIndex = 0;
    RotateMode rotateMode = RotateMode::Fast;
    float elasticity = 1.0f;
    // A pair of its own, independent of the single charIndex above.
    int fromCharIndex = 0;
    int toCharIndex = 0;
    float skewFactor = 0.0f;
    bool skewTop = false;
    std::string targetProperty;
    bool relative = false;
    // Added by ZavSequence as an interval at the end of the sequence after this step, and only
    // when above zero: 0.5 adds half a second, while zero or a negative value adds nothing.
    float postDelay = 0.0f;
    // Set, the tween is joined to the sequence; otherwise it is appended at the end. The first
    // step has nothing before it to join.
    bool join = false;
    bool callbacksFoldout = false;
    // A built sequence finds these two events by the step's index at the time they are raised.
    // After a reorder it therefore raises those of whichever step now holds that index, and an
    // index past the end of the list raises nothing. Rebuild the sequence after editing the list.
    Event<> onPreTween;
    Event<> onPostTween;
    bool customValuesSet = false;
};
