/*
 * Keeps one control option's image in step with the saved control type. At start the saved type
 * sets the colour at once; later a tap goes to the hut, which calls FadeImage on its listed
 * options. A running fade is stopped before another colour change begins, so two routines don't
 * write to the same image.
 */
#include "actionphase/driving/UIControl.h"

#include "actionphase/driving/UIControlsHut.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

void UIControl::Start()
{
    if (!controlHut) controlHut = engine().FindObjectOfType<UIControlsHut>(true);
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const PlayerInfo_DAO* record = playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
    if (record) InstantFade(MatchesSaved(record->controlType()));
}

bool UIControl::MatchesSaved(ControlType saved) const
{
    const ControlType shown = saved == ControlType::Default_buttons ? ControlType::Buttons : saved;
    return control == shown;
}

void UIControl::OnClick()
{
    if (UIControlsHut* hut = controlHut.get()) hut->SelectControl(control);
}

void UIControl::FadeImage(bool select)
{
    if (select == selected) return;
    StopRoutine(fading);
    fading = StartRoutine(Fade(select));
}

void UIControl::InstantFade(bool select)
{
    StopRoutine(fading);
    SetColor(select ? Color::white() : colorFadeout);
    selected = select;
}

Routine UIControl::Fade(bool select)
{
    const Color from = select ? colorFadeout : Color::white();
    const Color to = select ? Color::white() : colorFadeout;
    float elapsed = 0.0f;
    while (true) {
        // With a fadeTime of 0.15 s, 0.06 s elapsed gives a share of 0.4. A fadeTime of zero or
        // less skips the division and goes straight to the end colour.
        const float share = fadeTime > 0.0f ? Mathf::Clamp01(elapsed / fadeTime) : 1.0f;
        SetColor(Color::Lerp(from, to, share));
        if (share >= 1.0f) break;
        co_await NextFrame{};
        elapsed += engine().time().unscaledDeltaTime();
    }
    selected = select;
}

void UIControl::SetColor(const Color& color)
{
    if (Image* image = sprite.get()) image->SetColor(color);
}
