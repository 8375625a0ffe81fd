/*
 * Opens and closes the emoji group and passes a chosen emoji's name to the local player's car.
 * Closing by the toggle and closing after a choice share one path.
 */
#include "multiplayer/ui/UI_EmojisHUD.h"

#include "multiplayer/car/NetVehicleController.h"
#include "platform/curves.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween_shortcuts.h"
#include "platform/ui_graphics.h"

void UI_EmojisHUD::OnEnable()
{
    if (GameObject* group = emojiGroup.get()) group->SetActive(false);
}

void UI_EmojisHUD::EmojiGroupClicked()
{
    engine().log().Info("EmojiGroupClicked ");
    GameObject* group = emojiGroup.get();
    if (!group) return;
    // The group's own active flag is the open state, so there is no second flag to keep in step.
    if (group->activeSelf()) {
        Close();
        return;
    }
    group->SetActive(true);
    if (Image* toggle = spriteImage.get()) toggle->SetSprite(closeSprite);
    // Each opening restarts from half size; OutBack goes a little past full size before it
    // settles.
    group->transform().SetLocalScale(Vector3::one() * kOpenScale);
    DOScale(group->transform(), 1.0f, kOpenSeconds).SetEase(Ease::OutBack).Play();
}

void UI_EmojisHUD::EmojiIndexClicked(const std::string& name)
{
    engine().log().Info("EmojiIndexClicked " + name);
    // Without an owned car nothing is sent, but the group still closes.
    if (NetVehicleController* car = NetVehicleController::ownerNetVehicleController.get()) car->SendChatEmoji(name);
    Close();
}

void UI_EmojisHUD::Close()
{
    if (GameObject* group = emojiGroup.get()) group->SetActive(false);
    if (Image* toggle = spriteImage.get()) toggle->SetSprite(emojiSprite);
}
