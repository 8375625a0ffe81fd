/*
 * Shows and hides a button through its entrance and exit sequences. Hiding first blocks input,
 * then plays the exit; the object is switched off when that sequence reports completion to a
 * handler subscribed while the object is enabled. Each enable also starts the wait that sets the
 * badge.
 */
#include "ui/widgets/AnimatedButton.h"

#include "frontend/menu/MainMenuLogic.h"
#include "playerdata/ManagerNewItems.h"
#include "vehicle/car/CarStatus.h"

void AnimatedButton::OnEnable()
{
    if (OUTSequence) OUTSequence->OnSequenceComplete.Add(this, &AnimatedButton::OnHideCompleted);
    StartRoutine(CheckNewContent());
}

void AnimatedButton::OnDisable()
{
    if (OUTSequence) OUTSequence->OnSequenceComplete.Remove(this, &AnimatedButton::OnHideCompleted);
}

Routine AnimatedButton::CheckNewContent()
{
    co_await WaitUntil{[] {
        const MainMenuLogic* menu = MainMenuLogic::instance();
        return menu && menu->currentSelectedCar();
    }};
    if (!warningNewContent) co_return;
    // The menu is looked up again after the wait; without a car or item manager the badge goes
    // off.
    const CarStatus* car = MainMenuLogic::instance() ? MainMenuLogic::instance()->currentSelectedCar() : nullptr;
    const ManagerNewItems* items = ManagerNewItems::instance();
    warningNewContent->SetActive(car && items && items->CheckNewContentForCar(car->carID));
}

void AnimatedButton::Show()
{
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (INSequence) INSequence->PlaySequence();
    if (button) button->SetInteractable(true);
}

void AnimatedButton::Hide()
{
    if (!gameObject().activeSelf()) return;
    if (button) button->SetInteractable(false);
    // With no exit sequence no completion would arrive, so the object goes off at once.
    if (!OUTSequence) {
        gameObject().SetActive(false);
        return;
    }
    OUTSequence->PlaySequence();
}

void AnimatedButton::OnHideCompleted()
{
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}
