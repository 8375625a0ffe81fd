/*
 * Shows a zone's title and leads from the player's tap to the narrator's tip. Setup chooses the
 * title and starts the wait before a skip is allowed; the show hooks then read `currentZone`, so
 * Setup has to come before the screen is shown. A tap passes through SkipCinematic into
 * SkipRoutine, which raises OnCinematicSkip and ends with the tip box.
 */
#include "tutorial/cinematics/CinematicCanvas.h"

#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/animation/ZavSequence.h"
#include "ui/widgets/DialogEntry.h"
#include "ui/widgets/UISound.h"
#include "ui/widgets/UIUtils.h"

namespace {
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

bool IsGarage(Zone zone) { return zone == Zone::Garage || zone == Zone::garage_; }

void SetActive(const Ref<GameObject>& object, bool state)
{
    if (GameObject* present = object.get()) present->SetActive(state);
}
}  // namespace

// Gives a text key, not the text; an empty result makes Setup fall back to kNewZoneTitle.
std::string CinematicCanvas::GetLocalizedZoneName(Zone zone)
{
    if (zone == Zone::Forest) return "str_cinematic_offroad";
    if (zone == Zone::Airport) return "str_cinematic_airport";
    return {};
}

// canSkip is not cleared here: only the skip itself and the tip box clear it.
void CinematicCanvas::Setup(Zone zone)
{
    currentZone = zone;
    if (zone == Zone::None) {
        SetActive(rootZone, false);
        SetActive(rootGarage, false);
        SetActive(cinematicTapContinue, false);
        return;
    }
    SetActive(cinematicTapContinue, true);
    // The wait counts from Setup, not from the moment the screen appears.
    StartRoutine(AllowSkipAfterDelay());
    if (IsGarage(zone)) {
        SetActive(rootGarage, true);
        SetActive(rootZone, false);
        return;
    }
    const std::string key = GetLocalizedZoneName(zone);
    if (Text* title = txtZone.get()) title->SetText(key.empty() ? std::string(kNewZoneTitle) : ZUNO::UI::UIUtils::LocalizedText(key));
    SetActive(rootZone, true);
    SetActive(rootGarage, false);
}

void CinematicCanvas::SetupCinematicTip(const std::string& titleKey, const std::string& textKey)
{
    (void)titleKey;
    contentTipboxKey = textKey;
}

Routine CinematicCanvas::AllowSkipAfterDelay()
{
    // Real time, so a slowed or stopped game clock does not hold the prompt back.
    co_await WaitForSecondsRealtime{kSkipDelayRealSeconds};
    canSkip = true;
}

void CinematicCanvas::SkipCinematic()
{
    if (!canSkip) return;
    // Cleared before the routine starts, so a second tap during the fade starts no second skip.
    canSkip = false;
    StartRoutine(SkipRoutine());
}

Routine CinematicCanvas::SkipRoutine()
{
    ZAV_Fade::Start(kClear, 0.0f);
    ZAV_Fade::Start(kBlack, kFadeSeconds);
    ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Accept);
    co_await WaitForSeconds{kFadeSeconds};
    if (ZavSequence* title = currentSequence.get()) title->ForceFinish();
    // Raised after the fade to black has had its time, so the fly-over's jump to its frozen pose
    // is hidden.
    OnCinematicSkip.Raise();
    // Black is held for another 0.3 s before clearing, so the tip comes 0.3 + 0.3 + 0.3 = 0.9 s
    // after the tap.
    co_await WaitForSeconds{kFadeSeconds};
    ZAV_Fade::Start(kClear, kFadeSeconds);
    co_await WaitForSeconds{kFadeSeconds};
    ShowCinematicTipbox();
}

void CinematicCanvas::ShowCinematicTipbox()
{
    if (tipboxShown) return;
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        ui->ShowNarrativeTipBox(DialogEntry(DialogEntry::Character::MIKE, contentTipboxKey, TipBoxTap::InButton), nullptr,
                                kTipAutoHideSeconds);
    }
    canSkip = false;
    // Set even when there is no driving interface to show the tip: CinematicController waits for
    // this flag before a press or its time limit can end the cinematic.
    tipboxShown = true;
}

void CinematicCanvas::ConfigurePreShow(ScreenCallback callback)
{
    SetbackButtonAllowed(false);
    // Each showing may bring the tip once more.
    tipboxShown = false;
    NavScreen::ConfigurePreShow(std::move(callback));
}

void CinematicCanvas::ConfigurePostShow(ScreenCallback callback)
{
    if (currentZone != Zone::None) {
        currentSequence = currentZone == Zone::Garage ? inSequenceGarage : inSequenceZone;
        if (ZavSequence* title = currentSequence.get()) title->PlaySequence();
    }
    NavScreen::ConfigurePostShow(std::move(callback));
}

void CinematicCanvas::ConfigurePreHide(ScreenCallback callback)
{
    if (currentZone == Zone::garage_) {
        if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->HideTipBox();
    }
    NavScreen::ConfigurePreHide(std::move(callback));
}
