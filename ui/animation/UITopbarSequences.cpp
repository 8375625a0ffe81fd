/*
 * Plays the top bar's transitions. AnimateTopbar first completes the tweens still running, then
 * picks a transition, or applies None directly when the sequence system is disabled. Each tween is
 * started through Track, which keeps it in a member slot where the next call can find it. FallDown
 * chains its stages through completion callbacks: an optional fade-out, the change of contents,
 * the fall and, for settings, the icon roll. Awake must run first, since the fall and the roll end
 * at positions recorded there.
 */
#include "ui/animation/UITopbarSequences.h"

#include "platform/game_object.h"
#include "platform/tween_shortcuts.h"
#include "platform/tween_ui_shortcuts.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/NavPanel.h"

namespace {

// Alpha and input are switched together, so a group that has been made invisible does not keep
// taking touches.
void SetGroup(const Ref<CanvasGroup>& group, bool on)
{
    if (!group) return;
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
}

}  // namespace

void UITopbarSequences::Awake()
{
    rectTransform = GetComponent<RectTransform>();
    canvasGroup = GetComponent<CanvasGroup>();
    // Recorded before a transition moves the bar. Reading the position later, during a fall, would
    // make a point in mid-air the new resting place.
    if (rectTransform) restingPosition = rectTransform->anchoredPosition();
    if (topbarBackContainer) restingContainerPosition = topbarBackContainer->anchoredPosition();
}

// Starts the tween. A handle reads inactive once its tween is killed, so a finished transition leaves nothing
// to complete.
Tween& UITopbarSequences::Track(Tween& slot, Tween tween)
{
    slot = tween;
    slot.Play();
    return slot;
}

void UITopbarSequences::AnimateTopbar(TopbarSequenceType seqType, int cycle, bool showProgress, bool showStore,
                                      bool showVIP, bool isSettings)
{
    if (!ZavSequenceManager::IsSystemEnabled()) {
        None(cycle, showProgress, showStore, showVIP);
        return;
    }
    CompleteRunningTweens();
    const Arguments args{cycle, showProgress, showStore, showVIP, isSettings};
    switch (seqType) {
    case TopbarSequenceType::None: None(cycle, showProgress, showStore, showVIP); break;
    case TopbarSequenceType::CrossFade: CrossFade(args); break;
    case TopbarSequenceType::FallDown: FallDown(args); break;
    }
}

// Jumps unfinished transitions to their end, so a group caught halfway through a fade reaches its
// target before the next one begins.
void UITopbarSequences::CompleteRunningTweens()
{
    for (Tween* tween : {&topbarBackATweener, &topbarBackBTweener, &topbarBackARectTweener, &topbarBackBRectTweener,
                         &topbarBackContainerTweener, &topbarProgressTweener, &topbarVIPTweener, &topbarStoreTweener,
                         &rectTransformTweener, &canvasGroupTweener}) {
        Tween running = *tween;
        if (running.IsActive() && running.IsPlaying()) running.Complete();
    }
}

void UITopbarSequences::None(int cycle, bool showProgress, bool showStore, bool showVIP)
{
    // The parity picks the slot: cycle 4 shows A and hides B, cycle 5 does the reverse.
    const bool even = cycle % 2 == 0;
    if (topbarBackA) topbarBackA->SetAlpha(even ? 1.0f : 0.0f);
    if (topbarBackB) topbarBackB->SetAlpha(even ? 0.0f : 1.0f);
    SetGroup(topbarProgress, showProgress);
    SetGroup(topbarVIP, showVIP);
    SetGroup(topbarStore, showStore);
}

void UITopbarSequences::CrossFade(const Arguments& args)
{
    auto fade = [this](Tween& slot, CanvasGroup& group, float to) {
        Track(slot, DOFade(group, to, crossfadeDuration).SetAutoKill(true).SetRecyclable(true));
    };
    const bool even = args.cycle % 2 == 0;
    // Cycle 0 has no earlier icon to fade from, so A rises from zero and B is hidden at once. On
    // later cycles both slots fade: cycle 3 takes A to 0 and B to 1.
    if (args.cycle == 0) {
        if (topbarBackA) {
            topbarBackA->SetAlpha(0.0f);
            fade(topbarBackATweener, *topbarBackA, 1.0f);
        }
        if (topbarBackB) topbarBackB->SetAlpha(0.0f);
    } else {
        if (topbarBackA) fade(topbarBackATweener, *topbarBackA, even ? 1.0f : 0.0f);
        if (topbarBackB) fade(topbarBackBTweener, *topbarBackB, even ? 0.0f : 1.0f);
    }
    // The rows hold references, so fade stores each tween in the member slot itself and not in a
    // copy.
    const struct { Ref<CanvasGroup>& group; Tween& slot; bool on; } groups[] = {
        {topbarProgress, topbarProgressTweener, args.showProgress},
        {topbarVIP, topbarVIPTweener, args.showVIP},
        {topbarStore, topbarStoreTweener, args.showStore},
    };
    for (const auto& [group, slot, on] : groups) {
        if (!group) continue;
        fade(slot, *group, on ? 1.0f : 0.0f);
        // Input switches at once, not at the end of the fade: a group on its way out stops
        // reacting immediately.
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

bool UITopbarSequences::BarShown() const
{
    const NavPanel* bar = GetComponent<NavPanel>();
    return bar && bar->IsShowed();
}

void UITopbarSequences::FallDown(const Arguments& args)
{
    // The fade-out only makes sense for a bar already on screen. On cycle 0, or without a canvas
    // group, the contents change at once and the bar falls straight away.
    if (BarShown() && args.cycle != 0 && canvasGroup) {
        // args is captured by value because the callback runs after this call has returned.
        Track(canvasGroupTweener, DOFade(*canvasGroup, 0.0f, crossfadeDuration).SetAutoKill(true).OnComplete([this, args] {
            OnDissappearCompleted(args);
        }));
        return;
    }
    None(args.cycle, args.showProgress, args.showStore, args.showVIP);
    Fall(args, false);
}

// The contents change while the bar is transparent. Alpha is restored in the same call that moves
// the bar to its start height, so it does not reappear at rest before falling.
void UITopbarSequences::OnDissappearCompleted(const Arguments& args)
{
    None(args.cycle, args.showProgress, args.showStore, args.showVIP);
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    Fall(args, true);
}

void UITopbarSequences::Fall(const Arguments& args, bool easeOut)
{
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition({rectTransform->anchoredPosition().x, fallDownYPosition});
    Tween fall = DOAnchorPos(*rectTransform, restingPosition, fallDownDuration).SetAutoKill(true);
    if (easeOut) fall.SetEase(Ease::OutQuad);
    if (args.isSettings) fall.OnComplete([this, cycle = args.cycle] { OnFallDownCompleted(cycle); });
    Track(rectTransformTweener, fall);
}

// The roll starts when the fall has landed: the icon container slides in from the left while this cycle's
// icon turns half a turn back to rest.
void UITopbarSequences::OnFallDownCompleted(int cycle)
{
    if (topbarBackContainer) {
        // Starts one container width to the left of its anchor point: a width of 120 gives x =
        // -120, with y unchanged.
        const Vector2 from{-topbarBackContainer->rect().width, topbarBackContainer->anchoredPosition().y};
        topbarBackContainer->SetAnchoredPosition(from);
        Track(topbarBackContainerTweener, DOAnchorPos(*topbarBackContainer, restingContainerPosition, 0.6f)
                                              .SetEase(Ease::OutQuad)
                                              .SetAutoKill(true)
                                              .SetRecyclable(true));
    }
    PrepareSettingsRoll(cycle);
}

void UITopbarSequences::PrepareSettingsRoll(int cycle)
{
    const bool even = cycle % 2 == 0;
    RectTransform* slot = even ? topbarBackARect.get() : topbarBackBRect.get();
    if (!slot) return;
    // The resting angles must be read before the turn to 180 degrees, as they are the tween's
    // target.
    const Vector3 rest = slot->transform().localEulerAngles();
    slot->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    Track(even ? topbarBackARectTweener : topbarBackBRectTweener,
          DOLocalRotate(slot->transform(), rest, settingsRollDuration).SetEase(Ease::OutQuad).SetAutoKill(true).SetRecyclable(true));
}
