// The top bar's change from one configuration to the next. The bar has two top-left icon slots, A and B:
// configuration number `cycle` uses A when even and B when odd, so consecutive screens cross between them.
// None sets everything at once, CrossFade fades the slots and groups, FallDown drops the bar in from above
// (fading it out first when it is already shown), with a roll of the settings icon after the fall.
#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/rect_transform.h"
#include "platform/tween_handle.h"
#include "ui/navigation/NavScreen.h"

class UITopbarSequences : public Component {
public:
    void AnimateTopbar(TopbarSequenceType seqType, int cycle, bool showProgress, bool showStore, bool showVIP,
                       bool isSettings);

    Ref<CanvasGroup> topbarBackA, topbarBackB;
    Tween topbarBackATweener, topbarBackBTweener;
    Ref<RectTransform> topbarBackARect, topbarBackBRect;
    Tween topbarBackARectTweener, topbarBackBRectTweener;
    Ref<RectTransform> topbarBackContainer;
    Tween topbarBackContainerTweener;
    Ref<CanvasGroup> topbarProgress, topbarVIP, topbarStore;
    Tween topbarProgressTweener, topbarVIPTweener, topbarStoreTweener;
    float crossfadeDuration = 0.3f;
    float fallDownYPosition = 200.0f;
    float fallDownDuration = 0.4f;
    float settingsRollDuration = 0.6f;
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> canvasGroup;
    Tween rectTransformTweener, canvasGroupTweener;

protected:
    void Awake() override;

private:
    struct Arguments {
        int cycle;
        bool showProgress, showStore, showVIP, isSettings;
    };

    void CompleteRunningTweens();
    void None(int cycle, bool showProgress, bool showStore, bool showVIP);
    void CrossFade(const Arguments& args);
    void FallDown(const Arguments& args);
    void OnDissappearCompleted(const Arguments& args);
    void Fall(const Arguments& args, bool easeOut);
    void PrepareSettingsRoll(int cycle);
    void OnFallDownCompleted(int cycle);
    bool BarShown() const;
    Tween& Track(Tween& slot, Tween tween);

    Vector2 restingPosition;            // the bar's anchored position as laid out
    Vector2 restingContainerPosition;   // the icon container's
};
