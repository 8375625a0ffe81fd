#include "tutorial/cinematics/UICinematicBars.h"

#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace {
void SetActiveIfSet(const Ref<GameObject>& object, bool state)
{
    if (GameObject* present = object.get()) present->SetActive(state);
}
}  // namespace

void UICinematicBars::Initialize()
{
    if (Button* button = skipButton.get(); button && !initialized) button->onClick.Add(this, &UICinematicBars::OnSkip);
    initialized = true;
    Hide();
}

void UICinematicBars::Show(std::function<void()> onSkipped)
{
    onSkip = std::move(onSkipped);
    shownAt = engine().time().realtimeSinceStartup();
    active = true;
    SetBars(true);
    if (Button* button = skipButton.get()) button->gameObject().SetActive(static_cast<bool>(onSkip));
}

void UICinematicBars::Hide()
{
    onSkip = nullptr;
    active = false;
    SetBars(false);
    if (Button* button = skipButton.get()) button->gameObject().SetActive(false);
}

void UICinematicBars::OnSkip()
{
    if (!active || !onSkip) return;
    if (engine().time().realtimeSinceStartup() - shownAt < kSkipDelaySeconds) return;
    const std::function<void()> skipped = std::move(onSkip);
    onSkip = nullptr;
    if (Button* button = skipButton.get()) button->gameObject().SetActive(false);
    skipped();
}

void UICinematicBars::SetBars(bool state)
{
    SetActiveIfSet(topBar, state);
    SetActiveIfSet(bottomBar, state);
}
