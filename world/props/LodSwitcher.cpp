/*
 * Drives a list of LodElements, with one routine slot per element. ShowLod and UnShowAll pick the
 * transparent or opaque path by mode; fades go through CrossFade, and immediate changes use the
 * elements' instant calls. currentLod names the requested level, even while its fade is still
 * running, and -1 means none. LastFadeFinished is a single callback slot, so a request that
 * changes the level first clears it, or the ending of an older fade would act on the new state.
 */
#include "world/props/LodSwitcher.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace TriggerLod {

using FadeMode = LodElement::FadeMode;

int LodSwitcher::Clamp(int index, int last) const
{
    // The inner max keeps the bounds valid when last is negative: an opaque group with a single
    // element passes -1, and the result is 0.
    return std::clamp(index, 0, std::max(0, last));
}

void LodSwitcher::ShowLod(int index)
{
    if (index < 0) return;
    if (mode == LodMode::Opaque) {
        ShowLodOpaque(index);
        return;
    }
    ShowLodTransparent(index);
}

void LodSwitcher::UnShowAll()
{
    if (mode == LodMode::Opaque) {
        UnShowAllInstant();
        return;
    }
    UnShowAllTransparent();
}

void LodSwitcher::ShowLodTransparent(int index)
{
    ClearLastShowFinished();
    if (!gameObject().activeInHierarchy() || lodGroup.empty()) return;
    index = Clamp(index, static_cast<int>(lodGroup.size()) - 1);
    if (index == currentLod) return;
    if (currentLod >= 0) {
        StopRoutine(currentLod);
        // Moving from level 2 to level 1 runs both fades at once, as each element has its own
        // routine and clock.
        CrossFade(currentLod, FadeMode::FadeOut);
    }
    CrossFade(index, FadeMode::FadeIn);
    currentLod = index;
}

void LodSwitcher::ShowLodOpaque(int index)
{
    if (!gameObject().activeInHierarchy() || index == currentLod || lodGroup.empty()) return;
    index = Clamp(index, static_cast<int>(lodGroup.size()) - 2);
    const int fadeElement = static_cast<int>(lodGroup.size()) - 1;
    if (currentLod < 0 || fading) {
        ClearLastShowFinished();
        fading = true;
        CrossFade(fadeElement, FadeMode::FadeIn);
        currentLod = index;
        LastFadeFinished = [this] { FinishOpaqueFadeIn(); };
        return;
    }
    ClearLastShowFinished();
    StopAllRoutines();
    if (index != 0) {
        HideAllBut(index);
        lodGroup[static_cast<std::size_t>(index)].ShowInstant();
        // The level shown is remembered in every branch: a stale index would make the next request for the
        // old level look already done and leave this one on screen.
        currentLod = index;
        return;
    }
    CrossFade(0, FadeMode::FadeIn);
    HideAllBut(0);
    // HideAllBut has just disabled the renderers of the other levels, so one that level 0 shares
    // with them would be off without this call.
    lodGroup[0].ForceEnableRender();
    currentLod = 0;
}

void LodSwitcher::FinishOpaqueFadeIn()
{
    const int fadeElement = static_cast<int>(lodGroup.size()) - 1;
    StopRoutine(currentLod);
    StopRoutine(fadeElement);
    lodGroup[static_cast<std::size_t>(fadeElement)].UnShowInstant();
    lodGroup[static_cast<std::size_t>(currentLod)].ShowInstant();
    fading = false;
}

void LodSwitcher::ShowLodInstant(int index)
{
    if (index < 0 || lodGroup.empty()) return;
    ClearLastShowFinished();
    StopAllRoutines();
    index = Clamp(index, static_cast<int>(lodGroup.size()) - 1);
    if (index == currentLod && !fading) {
        lodGroup[static_cast<std::size_t>(index)].ShowInstant();
        return;
    }
    if (currentLod >= 0) HideAllBut(index);
    lodGroup[static_cast<std::size_t>(index)].ShowInstant();
    currentLod = index;
}

void LodSwitcher::UnShowAllInstant()
{
    ClearLastShowFinished();
    StopAllRoutines();
    for (LodElement& element : lodGroup) element.UnShowInstant();
    currentLod = -1;
}

void LodSwitcher::UnShowAllTransparent()
{
    ClearLastShowFinished();
    StopAllRoutines();
    if (lodGroup.empty()) return;
    const int shown = currentLod >= 0 ? currentLod : 0;
    HideAllBut(shown);
    CrossFade(shown, FadeMode::FadeOut);
    // Cleared while the fade-out still runs, so asking for the same level again starts a fade-in
    // instead of counting as already shown.
    currentLod = -1;
}

void LodSwitcher::HideAllBut(int index)
{
    for (std::size_t i = 0; i < lodGroup.size(); ++i) {
        if (static_cast<int>(i) != index) lodGroup[i].UnShowInstant();
    }
}

void LodSwitcher::CrossFade(int index, FadeMode fadeMode)
{
    if (lodGroup.empty()) return;
    // Slot i belongs to element i, which is how StopRoutine finds the fade of a given level.
    if (routines.size() != lodGroup.size()) routines.resize(lodGroup.size());
    index = Clamp(index, static_cast<int>(lodGroup.size()) - 1);
    LodElement& element = lodGroup[static_cast<std::size_t>(index)];
    element.FadeStart();
    StopRoutine(index);
    // An inactive switcher runs no routines: it takes the end of the fade at once.
    if (!gameObject().activeInHierarchy()) {
        if (fadeMode == FadeMode::FadeIn) element.ShowInstant();
        else element.UnShowInstant();
        return;
    }
    routines[static_cast<std::size_t>(index)] = StartRoutine(AnimateFadeRoutine(index, fadeMode));
}

void LodSwitcher::StopRoutine(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= routines.size()) return;
    RoutineHandle& routine = routines[static_cast<std::size_t>(index)];
    if (routine) Component::StopRoutine(routine);
    routine = RoutineHandle{};
}

void LodSwitcher::StopAllRoutines()
{
    for (std::size_t i = 0; i < routines.size(); ++i) StopRoutine(static_cast<int>(i));
}

// The slot and the callback are cleared before the callback runs, so the callback may stop this fade's
// routine or start new fades without touching a finished one.
Routine LodSwitcher::AnimateFadeRoutine(int index, FadeMode fadeMode)
{
    // The reference is held across frames, so lodGroup must not be resized while a fade runs.
    LodElement& element = lodGroup[static_cast<std::size_t>(index)];
    for (;;) {
        const float time = element.FadeIteration(fadeMode, engine().time().deltaTime());
        if (time < 0.0f || time > 1.0f) break;
        co_await NextFrame{};
    }
    element.FadeFinish();
    routines[static_cast<std::size_t>(index)] = RoutineHandle{};
    std::function<void()> finished = std::move(LastFadeFinished);
    LastFadeFinished = nullptr;
    if (finished) finished();
}

}  // namespace TriggerLod
