/*
 * Runs separate clocks for position, width and colour, which start below zero and advance by the
 * scaled frame time. Each clock, read through its curve, gives the blend factor between a start
 * and an end value. StartAnim rewinds the clocks and lets Update run; until then the bar rests in
 * its start state.
 */
#include "ui/navigation/AdsIntroAnimBar.h"

#include "platform/engine.h"

void AdsIntroAnimBar::Awake()
{
    image = GetComponent<Image>();
    rectTransform = GetComponent<RectTransform>();
    ConfigureToStart();
    animate = false;
}

void AdsIntroAnimBar::ConfigureToStart()
{
    // Each clock starts at minus its delay: with a delay of 0.5 and both scales at 1 it reaches
    // zero after half a second of counted frames.
    _moveTime = -timeToStartMove;
    _widthTime = -timeToStartWidth;
    _colorTime = -timeToStartColor;
    const float height = rectTransform ? rectTransform->sizeDelta().y : 0.0f;
    initDeltaSize = {initWidth, height};
    finishDeltaSize = {finishWidht, height, 0.0f};
    if (startPoint) transform().SetPosition(startPoint->position());
    if (rectTransform) rectTransform->SetSizeDelta(initDeltaSize);
    if (image) image->SetColor(initColor);
}

void AdsIntroAnimBar::StartAnim(float globalScaleValue)
{
    globalScale = globalScaleValue;
    ConfigureToStart();
    animate = true;
}

float AdsIntroAnimBar::Progress(const AnimationCurve& curve, float clock, float completion) const
{
    // The clamp keeps the blend between its two ends even where the curve overshoots or is read at
    // a negative clock during the delay.
    return Mathf::Clamp01(curve.Evaluate(clock / completion));
}

void AdsIntroAnimBar::Update()
{
    const float delta = engine().time().unscaledDeltaTime();
    if (!animate || delta >= kLongestFrame) return;
    const float advance = delta * scaleTime * globalScale;
    if (startPoint && endPoint) {
        const float f = Progress(moveCurve, _moveTime, timeToCompleteMovement);
        transform().SetPosition(Vector3::Lerp(startPoint->position(), endPoint->position(), f));
    }
    // The clock advances after the write, so the first frame after StartAnim still uses the
    // rewound value.
    _moveTime += advance;
    if (rectTransform) {
        const float f = Progress(widhtCurve, _widthTime, timeToCompleteWidth);
        rectTransform->SetSizeDelta(Vector2::Lerp(initDeltaSize, {finishDeltaSize.x, finishDeltaSize.y}, f));
    }
    _widthTime += advance;
    if (image) {
        image->SetColor(Color::Lerp(initColor, finishColor, Progress(colorCurve, _colorTime, timeToCompleteColor)));
    }
    _colorTime += advance;
}
