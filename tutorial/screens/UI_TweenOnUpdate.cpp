/*
 * Looks up the object's ZavSequence at each request, so one added later is found and a missing one
 * means nothing plays.
 */
#include "tutorial/screens/UI_TweenOnUpdate.h"

#include "frame/BuildFlavour.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "ui/animation/ZavSequence.h"

void UI_TweenOnUpdate::Play()
{
    if (ZavSequence* sequence = GetComponent<ZavSequence>()) sequence->PlaySequence();
}

void UI_TweenOnUpdate::Update()
{
    if (!IsDeveloperBuild()) return;
    const Input* input = Input::Of(engine());
    if (input && input->GetKeyDown(KeyCode::U)) Play();
}
