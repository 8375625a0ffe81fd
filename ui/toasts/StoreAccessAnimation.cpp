/*
 * Plays a looping tween sequence on the store button and ties it to the offer's static events:
 * onToastShow stops it and ToastFinished starts it afresh. SetUp records the resting positions
 * first, because InitialState and PlayAnimation both compute their targets from them. The tweens
 * carry the component's instance id, by which Hide, PlayAnimation and OnDestroy kill them.
 */
#include "ui/toasts/StoreAccessAnimation.h"

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/tween_shortcuts.h"
#include "platform/tween_ui_shortcuts.h"
#include "ui/toasts/CIGVRToast.h"

void StoreAccessAnimation::Awake()
{
    CIGVRToast::onToastShow.Remove(this, &StoreAccessAnimation::Hide);
    CIGVRToast::onToastShow.Add(this, &StoreAccessAnimation::Hide);
    CIGVRToast::ToastFinished.Remove(this, &StoreAccessAnimation::Show);
    CIGVRToast::ToastFinished.Add(this, &StoreAccessAnimation::Show);
}

// The events are static and the sequence loops without end, so both would outlast the component if
// they were not released here.
void StoreAccessAnimation::OnDestroy()
{
    CIGVRToast::onToastShow.Remove(this, &StoreAccessAnimation::Hide);
    CIGVRToast::ToastFinished.Remove(this, &StoreAccessAnimation::Show);
    Tweens(engine()).KillById(GetInstanceID());
}

void StoreAccessAnimation::Start() { StartRoutine(SetUp()); }

// The layout settles during the first frame: the resting positions are read after it.
Routine StoreAccessAnimation::SetUp()
{
    co_await NextFrame{};
    if (rtContent) {
        v2ContentPos = rtContent->anchoredPosition();
        v2ContentSize = rtContent->sizeDelta();
    }
    if (rtGift) v2GiftAnchoredPos = rtGift->anchoredPosition();
    InitialState();
    co_await NextFrame{};
    PlayAnimation();
}

void StoreAccessAnimation::InitialState()
{
    // Parks the content two widths to the right of its rest: with x = 10 and a width of 100 it
    // stands at 210.
    if (rtContent) rtContent->SetAnchoredPosition({v2ContentPos.x + 2.0f * v2ContentSize.x, v2ContentPos.y});
    if (rtGift) {
        rtGift->SetAnchoredPosition({v2ContentSize.x + v2GiftAnchoredPos.x + rtGift->sizeDelta().x, v2GiftAnchoredPos.y});
    }
    for (const Ref<RectTransform>& layer : {rtWhiteLayer, rtYellowLayer}) {
        if (layer) layer->SetSizeDelta({v2ContentSize.x, 0.0f});
    }
}

void StoreAccessAnimation::Hide()
{
    Tweens(engine()).KillById(GetInstanceID());
    InitialState();
}

void StoreAccessAnimation::PlayAnimation()
{
    if (!rtContent || !rtWhiteLayer || !rtYellowLayer || !rtGift) return;
    // Start and Show can both lead here; killing the running sequence first keeps two from moving
    // the same rectangles.
    Tweens(engine()).KillById(GetInstanceID());
    InitialState();
    Sequence sequence = Tweens(engine()).CreateSequence();
    sequence.Insert(0.0f, DOAnchorPos(*rtContent, v2ContentPos, 0.5f).SetEase(Ease::InOutQuad));
    sequence.Insert(0.3f, DOSizeDelta(*rtWhiteLayer, v2ContentSize, 0.5f).SetEase(Ease::InOutQuad));
    sequence.Insert(0.7f, DOAnchorPos(*rtGift, v2GiftAnchoredPos, 0.5f));
    sequence.Insert(0.8f, DOSizeDelta(*rtYellowLayer, v2ContentSize, 0.5f).SetEase(Ease::InOutQuad));
    // The times interlock: 40 legs of 0.3 s last 12 s, from 1.3 to 13.3, where the shake starts;
    // its 8 legs of 0.05 s end at 13.7, where the content leaves. Even leg counts bring the yoyo
    // tweens back to their starting values. Changing one length means moving the later starts.
    sequence.Insert(1.3f, DOScale(rtGift->transform(), 1.1f, 0.3f).SetLoops(40, LoopType::Yoyo));
    sequence.Insert(13.3f, DOLocalRotate(rtGift->transform(), {0.0f, 0.0f, 8.0f}, 0.05f).SetLoops(8, LoopType::Yoyo));
    sequence.Insert(13.7f, DOAnchorPos(*rtContent, {v2ContentPos.x + 2.0f * v2ContentSize.x, v2ContentPos.y}, 0.4f));
    // The layers stretch across the button: only their height animates.
    sequence.OnUpdate([white = rtWhiteLayer, yellow = rtYellowLayer] {
        for (const Ref<RectTransform>& layer : {white, yellow}) {
            if (!layer) continue;
            layer->SetOffsetMin({0.0f, layer->offsetMin().y});
            layer->SetOffsetMax({0.0f, layer->offsetMax().y});
        }
    });
    sequence.SetId(GetInstanceID()).SetLoops(-1).SetDelay(3.0f).SetTarget(gameObject()).SetAutoKill(true);
    sequence.Play();
}
