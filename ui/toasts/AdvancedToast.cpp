/*
 * Runs one toast through its life: Show takes the record and turns the canvas group on, StartTimer
 * lets Update count towards the record's duration, and HideAnimation leads to Hide, which reports
 * the end.
 */
#include "ui/toasts/AdvancedToast.h"

#include "platform/engine.h"
#include "ui/widgets/TutorialMenusUtil.h"

using ZUNO::UI::UTILS::TutorialMenusUtil;

void AdvancedToast::Awake()
{
    canvas = GetComponent<CanvasGroup>();
    PostAwake();
}

void AdvancedToast::Show(std::shared_ptr<ToastData> data)
{
    currentData = std::move(data);
    PreShow(currentData);
    if (!CanShow() || showing) return;
    Activate();
    showing = true;
    etShowingToast = 0.0f;
    progressStep = 0;
    // The count stays at 0 until StartTimer, so entrance time is not taken from the duration.
    timerRunning = false;
    PostShow(currentData);
}

void AdvancedToast::Hide()
{
    if (gameObject().isPendingDestroy()) return;
    showing = false;
    timerRunning = false;
    Deactivate();
    // Set before the event so that its listeners can already read the finished record.
    finished_data = currentData;
    onToastFinished.Raise();
}

void AdvancedToast::Update()
{
    if (!showing || !timerRunning || !currentData) return;
    etShowingToast += engine().time().deltaTime();
    if (etShowingToast < currentData->duration) return;
    // Stopped first, so the exit animation is started once and not again each frame.
    timerRunning = false;
    HideAnimation();
}

void AdvancedToast::OnDisable()
{
    if (showing) Hide();
}

void AdvancedToast::BlockUserInput()
{
    if (showing && canvas) canvas->SetInteractable(false);
}

void AdvancedToast::UnlockUserInput()
{
    if (showing && canvas) canvas->SetInteractable(true);
}

void AdvancedToast::Activate() { TutorialMenusUtil::ActiveBlock(canvas.get(), true); }
void AdvancedToast::Deactivate() { TutorialMenusUtil::ActiveBlock(canvas.get(), false); }
