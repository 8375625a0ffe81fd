/*
 * Shows how close the player is to unlocking a car, in animated phases: first the milestone just
 * reached, then a row for each requirement, and for a finished car a claim panel.
 * ProgressToastData takes a snapshot of the progress; PreShow turns it into texts and starting
 * positions, and PostShow starts phase 1. Each phase launches the next when its sequence
 * completes, and the last one starts the close timer. The running sequence is kept in
 * phaseSequence, so that a new showing can stop it. Claiming is separate and static, and ends with
 * loading the garage.
 */
#include "ui/toasts/UIProgressToast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actionphase/challenges/ChallengeInfo.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/RemoteConfig.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/tween.h"
#include "platform/tween_shortcuts.h"
#include "platform/tween_ui_shortcuts.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/widgets/CarMiniature.h"
#include "ui/widgets/UINumberIncrementEffect.h"
#include "ui/widgets/UISound.h"

using DAREdovu::Utils::Conversor;

namespace {

const PlayerInfo_DAO* PlayerRecord()
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    return players ? players->GetDefaultPlayerInfo().playerPersistentData : nullptr;
}

// Counts the finished entries of the car's own challenge list. A challenge that is unknown or has
// no saved record counts as not finished, so the result lies between 0 and the length of the list.
int CompletedChallenges(const CarConfig& rules)
{
    ManagerChallengeData* challenges = ManagerChallengeData::instance();
    if (!challenges) return 0;
    int completed = 0;
    for (ChallengeID id : rules.challenge_list) {
        const ChallengeInfo* challenge = challenges->GetChallengeByID(id);
        if (challenge && challenge->challengePersistentData && challenge->challengePersistentData->completed()) ++completed;
    }
    return completed;
}

float ProgressDuration(bool missionComplete)
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Without a loaded configuration or a toast entry the duration is 0; otherwise the first entry
    // supplies both timers.
    if (!config || !config->inGameData || config->inGameData->abtest_toasts.toasts.empty()) return 0.0f;
    const Toast_timers_Item& timers = config->inGameData->abtest_toasts.toasts.front();
    return missionComplete ? timers.progress_toast_duration_completed : timers.progress_toast_duration_not_completed;
}

// This helper and the ones below accept unset references, so a template that lacks a panel, an
// icon or a row still runs.
void SetAlpha(const Ref<CanvasGroup>& group, float alpha)
{
    if (group) group->SetAlpha(alpha);
}

void SetActive(const Ref<Image>& image, bool active)
{
    if (image) image->gameObject().SetActive(active);
}

float Width(const Ref<RectTransform>& rect) { return rect ? rect->rect().width : 0.0f; }

void Place(const Ref<RectTransform>& rect, Vector2 position)
{
    if (rect) rect->SetAnchoredPosition(position);
}

// Expects a requirement that is in use: with the unused mark of -1 as total, a progress of 0 would
// count as complete. LaunchPhase2 filters those rows out first.
bool RowComplete(float progress, float total) { return progress >= total; }

}  // namespace

// Collects the requirements of one car at the moment the toast is made. A requirement the car does
// not have keeps its default total, and the rest of the code reads a total of -1 as not in use. An
// unknown car or one without price rules skips this collection.
UIProgressToast::ProgressToastData::ProgressToastData(CarID car, MilestoneType milestone, float fixedDistancePercentage)
    : ToastData(::TypeName<UIProgressToast>(), ToastPlacement::CarProgress), carID(car), milestoneType(milestone)
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    if (info && info->carPrice) {
        const CarConfig& rules = *info->carPrice;
        if (rules.GetMetersToUnlock() > 0) {
            totalMeters = rules.GetMetersToUnlock();
            const PlayerInfo_DAO* record = PlayerRecord();
            // A fixedDistancePercentage of -1 means the real driven distance; another value is a
            // fraction of the target, so 0.5 of 20000 metres gives 10000.
            metersProgress = fixedDistancePercentage != -1.0f ? static_cast<float>(totalMeters) * fixedDistancePercentage
                                                              : (record ? record->totalMetersDriven() : 0.0f);
        }
        // The first kind with a requirement wins and the loop stops there, so none is preferred to
        // the specific kinds. Total and progress both come from the whole challenge list: two
        // finished out of three give 2 and 3.
        for (ChallengeType kind : {ChallengeType::none, ChallengeType::trial, ChallengeType::radar,
                                   ChallengeType::destruction}) {
            if (!rules.GetChallengeReq(kind)) continue;
            challengeType = kind;
            totalChallenges = static_cast<int>(rules.challenge_list.size());
            challengeProgress = CompletedChallenges(rules);
            break;
        }
    }
    // The three requirements must hold together. An unused one does not stand in the way, since a
    // progress of 0 is above a total of -1. Duration and priority depend on this result and
    // therefore come after it.
    missionComplete = metersProgress >= static_cast<float>(totalMeters) && bpProgress >= totalBp &&
                      challengeProgress >= totalChallenges;
    duration = ProgressDuration(missionComplete);
    priority = missionComplete ? ToastPriority::UnlockComplete : ToastPriority::UnlockProgress;
}

std::string UIProgressToast::DistanceText(float metres, float totalMetres, UnitSystem units)
{
    char figures[64];
    // Both figures get one decimal and the unit stays outside the bold part: converted values of
    // 12.34 and 50 in metric read 12.3/50.0 km.
    std::snprintf(figures, sizeof figures, "<b>%.1f/%.1f</b>", Conversor::FromMettersTotUnit(metres, false, false),
                  Conversor::FromMettersTotUnit(totalMetres, false, false));
    return std::string(figures) + (units == UnitSystem::Metric ? " km" : " mi");
}

std::shared_ptr<Sprite> UIProgressToast::GetChallengeSprite(ChallengeType type) const
{
    switch (type) {
    case ChallengeType::trial: return imgIconTrial;
    case ChallengeType::radar: return imgIconRadar;
    case ChallengeType::destruction: return imgIconDestruction;
    default: return nullptr;
    }
}

void UIProgressToast::PostAwake()
{
    if (mainPanel) mainPanelRt = mainPanel->GetComponent<RectTransform>();
    if (imgCarThumbnail) rtCarThumbnail = imgCarThumbnail->GetComponent<RectTransform>();
    minStepToConsiderSuccesToastInView = 2;
    // From here on the phases are shown and hidden through the alpha of their groups, so a panel
    // left inactive in the template would stay invisible.
    for (const Ref<CanvasGroup>& panel : {cPhase1.cgMainPanel, cPhase2.cgMainPanel, cPhase3.cgMainPanel}) {
        if (panel && !panel->gameObject().activeSelf()) panel->gameObject().SetActive(true);
    }
}

namespace {

// The car's own thumbnail, else its painted miniature.
std::shared_ptr<Sprite> CarSprite(const CarInfo& car)
{
    if (car.thumbnail) return car.thumbnail;
    const Rect whole{0.0f, 0.0f, static_cast<float>(CarMiniature::kWidth), static_cast<float>(CarMiniature::kHeight)};
    return Sprite::Create(CarMiniature::Paint(car), whole);
}

}  // namespace

void UIProgressToast::PreShow(const std::shared_ptr<ToastData>& shown)
{
    auto record = std::dynamic_pointer_cast<ProgressToastData>(shown);
    // Data of another type is refused before anything changes, so the toast keeps its former data
    // and its former look.
    if (!record) {
        engine().log().Error("Wrong ToastData type");
        return;
    }
    data = std::move(record);
    // A sequence left from an earlier showing would go on moving the same panels, and its
    // completion would launch the next phase in the middle of this one.
    if (phaseSequence.IsActive()) phaseSequence.Kill();
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(data->carID) : nullptr;
    if (imgCarThumbnail && info) imgCarThumbnail->SetSprite(CarSprite(*info));
    for (const Ref<CanvasGroup>& panel : {cPhase1.cgMainPanel, cPhase2.cgMainPanel, cPhase3.cgMainPanel}) SetAlpha(panel, 0.0f);
    // The order matters: PrepareMilestone computes the currentProgress that SetupInAnimation needs
    // for the gauge and the percentage, and all three read the data stored above.
    PrepareMilestone();
    PrepareRows();
    SetupInAnimation();
}

void UIProgressToast::PrepareMilestone()
{
    // The toast can be shown again for another milestone, so the three icons go off before the
    // matching one comes on.
    for (const Ref<Image>& icon : {cPhase1.imgIconKm, cPhase1.imgIconBp, cPhase1.imgIconChallenge}) SetActive(icon, false);
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(data->carID) : nullptr;
    std::string key;
    Ref<Image> icon;
    currentProgress = 0.0f;
    switch (data->milestoneType) {
    case MilestoneType::Challenge:
        icon = cPhase1.imgIconChallenge;
        if (icon) icon->SetSprite(GetChallengeSprite(data->challengeType));
        key = LOC_KEY_CHALLENGES;
        // Expects a milestone whose requirement is in use. With 1 of 4 challenges done the gauge
        // ends at 0.25.
        currentProgress = static_cast<float>(data->challengeProgress) / static_cast<float>(data->totalChallenges);
        break;
    case MilestoneType::Blueprint:
        icon = cPhase1.imgIconBp;
        if (icon && info) icon->SetSprite(info->blueprint);
        key = LOC_KEY_BLUEPRINT;
        currentProgress = static_cast<float>(data->bpProgress) / static_cast<float>(data->totalBp);
        break;
    case MilestoneType::Distance:
        icon = cPhase1.imgIconKm;
        key = LOC_KEY_DISTANCE;
        // Clamped because the driven distance can pass the target: 60000 metres of 50000 give 1
        // rather than 1.2.
        currentProgress = std::clamp(data->metersProgress / static_cast<float>(data->totalMeters), 0.0f, 1.0f);
        break;
    }
    SetActive(icon, true);
    if (cPhase1.txtMilestone && !key.empty()) cPhase1.txtMilestone->SetText(LocalizationManager::TextOf(key));
}

void UIProgressToast::PrepareRows()
{
    RowPhase2& distance = cPhase2.rowDistance;
    // A row whose total is -1 is switched off as a whole, and its texts are then left alone.
    if (distance.rtMainPanel) distance.rtMainPanel->gameObject().SetActive(data->totalMeters != -1);
    if (data->totalMeters != -1) WriteDistanceRow(data->metersProgress);

    auto countRow = [](RowPhase2& row, int progress, int total, std::shared_ptr<Sprite> sprite) {
        if (row.rtMainPanel) row.rtMainPanel->gameObject().SetActive(total != -1);
        if (total == -1) return;
        if (row.txtProgress) row.txtProgress->SetText("<b>" + std::to_string(progress) + "/" + std::to_string(total) + "</b>");
        // The check is only made active here. SetupInAnimation makes it transparent and oversized,
        // and LaunchPhase2 brings it into view.
        if (row.imgCheck) row.imgCheck->gameObject().SetActive(progress == total);
        if (row.icon) row.icon->SetSprite(std::move(sprite));
    };
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(data->carID) : nullptr;
    countRow(cPhase2.rowBlueprints, data->bpProgress, data->totalBp, info ? info->blueprint : nullptr);
    countRow(cPhase2.rowChallenges, data->challengeProgress, data->totalChallenges, GetChallengeSprite(data->challengeType));
}

void UIProgressToast::WriteDistanceRow(float metres)
{
    const PlayerInfo_DAO* record = PlayerRecord();
    // Without a player record the distance is labelled in metric units.
    const UnitSystem units = record ? record->units() : UnitSystem::Metric;
    if (cPhase2.rowDistance.txtProgress) {
        cPhase2.rowDistance.txtProgress->SetText(DistanceText(metres, static_cast<float>(data->totalMeters), units));
    }
}

void UIProgressToast::SetupInAnimation()
{
    // Elements start left of their resting place by their own width, and the main panels of phases
    // 1 and 3 by 100 more: a phase 1 panel 200 wide starts at -300.
    Place(rtCarThumbnail, {-Width(rtCarThumbnail), 0.0f});
    Place(cPhase1.rtMainPanel, {-100.0f - Width(cPhase1.rtMainPanel), 0.0f});
    // The gauge starts a quarter below its target so that there is something to fill: 0.6 starts
    // at 0.35, and 0.1 starts at 0. The percentage follows the same rule, running from 35 to 60 in
    // the first case.
    if (cPhase1.imgCircleFill) cPhase1.imgCircleFill->SetFillAmount(std::clamp(currentProgress - 0.25f, 0.0f, 1.0f));
    const int percent = static_cast<int>(std::nearbyint(currentProgress * 100.0f));   // halves to even
    if (cPhase1.txtPercentage) cPhase1.txtPercentage->Setup(std::clamp(percent - 25, 0, 100), percent);
    Place(cPhase2.rtMainPanel, {0.0f, 0.0f});
    for (RowPhase2* row : {&cPhase2.rowDistance, &cPhase2.rowBlueprints, &cPhase2.rowChallenges}) {
        Place(row->rtVisualContent, {-Width(row->rtVisualContent), 0.0f});
        // Three times its size, so that phase 2 can shrink it onto the row like a stamp. The
        // colours below undo the completed look a previous showing may have left.
        if (row->imgCheck) row->imgCheck->transform().SetLocalScale({3.0f, 3.0f, 0.0f});
        SetAlpha(row->cgCheck, 0.0f);
        if (row->imgBackground) row->imgBackground->SetColor(cPhase2.colorNotCompleted);
        if (row->imgGlow) row->imgGlow->SetColor(cPhase2.colorGlowNotCompleted);
    }
    Place(cPhase3.rtMainPanel, {-100.0f - Width(cPhase3.rtMainPanel), 0.0f});
    Place(cPhase3.rtButtonShine, {130.0f, 0.0f});
}

void UIProgressToast::PostShow(const std::shared_ptr<ToastData>& shown)
{
    (void)shown;
    // When the toast is not prepared no phase starts, and so the timer that the last phase would
    // start does not run either.
    if (!Prepared()) return;
    LaunchPhase1();
}

void UIProgressToast::LaunchPhase1()
{
    // Restarts the interval after which Update rewrites the distance text.
    etLastDistanceCheck = 0.0f;
    progressStep = 1;
    SetAlpha(cPhase1.cgMainPanel, 1.0f);
    Sequence sequence = Tweens(engine()).CreateSequence();
    phaseSequence = sequence;
    // With every part present the steps follow each other: car from 0 to 0.5 s, panel to 1.0,
    // gauge to 1.5, colour back by 1.8 and the panel home at 2.3.
    if (rtCarThumbnail) sequence.Append(DOAnchorPos(*rtCarThumbnail, {0.0f, 0.0f}, 0.5f).SetEase(inEase));
    if (cPhase1.rtMainPanel) sequence.Append(DOAnchorPos(*cPhase1.rtMainPanel, {-354.8f, 0.0f}, 0.5f).SetEase(inEase));
    // The callback takes no time of its own, so the percentage counts up during the same half
    // second in which the gauge fills.
    sequence.AppendCallback([percentage = cPhase1.txtPercentage] {
        if (percentage) percentage->StartEffect(0.5f);
        LaunchSound(1);
    });
    if (Image* gauge = cPhase1.imgCircleFill.get()) {
        // Read before the flash to white, so that the last colour step can return to it.
        const Color before = gauge->color();
        sequence.Append(DOFillAmount(*gauge, currentProgress, 0.5f).SetEase(inEase));
        sequence.Join(DOColor(*gauge, Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.3f).SetDelay(0.2f));
        sequence.Append(DOColor(*gauge, before, 0.3f));
    }
    if (cPhase1.rtMainPanel) sequence.Append(DOAnchorPos(*cPhase1.rtMainPanel, {0.0f, 0.0f}, 0.5f).SetEase(inEase));
    // The completion is what leads on to the rows; a sequence killed by PreShow does not get
    // there.
    sequence.SetTarget(gameObject()).SetAutoKill(true).OnComplete([this] { LaunchPhase2(); });
    sequence.Play();
    LaunchSound(2);
}

void UIProgressToast::LaunchPhase2()
{
    // A completion can arrive after the toast has stopped showing; without this test the phases
    // would carry on behind it.
    if (!showing) return;
    progressStep = 2;
    Sequence sequence = Tweens(engine()).CreateSequence();
    phaseSequence = sequence;
    if (cPhase1.rtMainPanel) {
        sequence.Append(DOAnchorPos(*cPhase1.rtMainPanel, {-100.0f - Width(cPhase1.rtMainPanel), 0.0f}, 0.3f).SetEase(outEase));
    }
    // The panels change over once the first has slid out, so the two are not seen on top of each
    // other.
    sequence.AppendCallback([this] {
        SetAlpha(cPhase1.cgMainPanel, 0.0f);
        SetAlpha(cPhase2.cgMainPanel, 1.0f);
    });
    // The counts are turned into floats so that one loop can handle the three rows; the mark -1
    // stays exact and can still be compared.
    const struct { RowPhase2* row; float progress; float total; } rows[] = {
        {&cPhase2.rowDistance, data->metersProgress, static_cast<float>(data->totalMeters)},
        {&cPhase2.rowBlueprints, static_cast<float>(data->bpProgress), static_cast<float>(data->totalBp)},
        {&cPhase2.rowChallenges, static_cast<float>(data->challengeProgress), static_cast<float>(data->totalChallenges)},
    };
    bool first = true;
    for (const auto& [row, progress, total] : rows) {
        if (total == -1.0f || !row->rtVisualContent) continue;
        // The longer delay belongs to the first row that is really shown, not to the distance row
        // as such: a car without a distance target gives it to its next row.
        sequence.Join(DOAnchorPos(*row->rtVisualContent, {0.0f, 0.0f}, 0.5f)
                          .SetEase(inEase)
                          .SetDelay(first ? 0.3f : 0.15f)
                          .OnStart([] { LaunchSound(3); }));
        first = false;
        if (!RowComplete(progress, total) || !row->imgCheck) continue;
        // Appended, so the check lands after its row has slid in, while the fade and the colours
        // run alongside it. A row that is not complete ends with its slide.
        sequence.Append(DOScale(row->imgCheck->transform(), 1.0f, 0.6f).SetEase(Ease::InCirc));
        if (row->cgCheck) sequence.Join(DOFade(*row->cgCheck, 1.0f, 0.5f));
        if (row->imgBackground) sequence.Join(DOColor(*row->imgBackground, cPhase2.colorCompleted, 0.5f));
        if (row->imgGlow) sequence.Join(DOColor(*row->imgGlow, cPhase2.colorGlowCompleted, 0.5f));
    }
    // The delay before the start is what keeps phase 1 on screen for durationPhase1.
    sequence.SetDelay(durationPhase1).SetTarget(gameObject()).SetAutoKill(true).OnComplete([this] { LaunchPhase3(); });
    sequence.Play();
}

void UIProgressToast::LaunchPhase3()
{
    if (!showing) return;
    progressStep = 3;
    // An unfinished car has nothing to claim, so the rows stay up and the close timer starts right
    // away.
    if (!data->missionComplete) {
        StartTimer();
        return;
    }
    Sequence sequence = Tweens(engine()).CreateSequence();
    phaseSequence = sequence;
    sequence.AppendCallback([this] { Place(cPhase3.rtMainPanel, {-Width(cPhase3.rtMainPanel), 0.0f}); });
    bool first = true;
    for (RowPhase2* row : {&cPhase2.rowDistance, &cPhase2.rowBlueprints, &cPhase2.rowChallenges}) {
        // Leaves out the rows that PrepareRows switched off, so the first delay again goes to a
        // visible row.
        const bool inUse = row == &cPhase2.rowDistance    ? data->totalMeters != -1
                           : row == &cPhase2.rowBlueprints ? data->totalBp != -1
                                                           : data->totalChallenges != -1;
        if (!inUse || !row->rtVisualContent) continue;
        sequence.Join(DOAnchorPos(*row->rtVisualContent, {-Width(row->rtVisualContent), 0.0f}, 0.5f)
                          .SetEase(outEase)
                          .SetDelay(first ? 0.3f : 0.15f));
        first = false;
    }
    // Runs after the rows have slid out; the claim panel becomes visible while still off to the
    // left and then slides in.
    sequence.AppendCallback([this] {
        SetAlpha(cPhase2.cgMainPanel, 0.0f);
        SetAlpha(cPhase3.cgMainPanel, 1.0f);
        LaunchSound(0);
    });
    if (cPhase3.rtMainPanel) sequence.Append(DOAnchorPos(*cPhase3.rtMainPanel, {0.0f, 0.0f}, 0.5f).SetEase(inEase));
    if (cPhase3.rtButtonShine) {
        sequence.Append(DOAnchorPos(*cPhase3.rtButtonShine, {-45.17f, 0.0f}, 0.5f).SetEase(inEase).SetDelay(0.2f));
    }
    // The rows stay readable for durationPhase2 first. The timer starts after the claim panel has
    // arrived, so the animation does not use up the time for claiming.
    sequence.SetDelay(durationPhase2).SetTarget(gameObject()).SetAutoKill(true).OnComplete([this] { StartTimer(); });
    sequence.Play();
}

void UIProgressToast::HideAnimation()
{
    Sequence sequence = Tweens(engine()).CreateSequence();
    phaseSequence = sequence;
    // The panels of phases 2 and 3 move out together, whichever of them is visible, and the car
    // follows: 0.5 s each, 1 s in total.
    if (cPhase2.rtMainPanel) {
        sequence.Append(DOAnchorPos(*cPhase2.rtMainPanel, {-Width(cPhase2.rtMainPanel), 0.0f}, 0.5f).SetEase(outEase));
    }
    if (cPhase3.rtMainPanel) {
        sequence.Join(DOAnchorPos(*cPhase3.rtMainPanel, {-100.0f - Width(cPhase3.rtMainPanel), 0.0f}, 0.5f).SetEase(outEase));
    }
    if (rtCarThumbnail) sequence.Append(DOAnchorPos(*rtCarThumbnail, {-Width(rtCarThumbnail), 0.0f}, 0.5f).SetEase(outEase));
    sequence.AppendInterval(0.0f);
    // The toast is hidden on completion, since hiding it earlier would cut the slide short.
    sequence.SetTarget(gameObject()).SetAutoKill(true).OnComplete([this] { Hide(); });
    sequence.Play();
    LaunchSound(3);
}

void UIProgressToast::Update()
{
    AdvancedToast::Update();
    // The prepared test has to stand before the first use of data. A car without a distance target
    // has no text to keep up to date.
    if (!showing || !Prepared() || data->totalMeters == -1) return;
    etLastDistanceCheck += engine().time().deltaTime();
    if (etLastDistanceCheck < updateDistanceInterval) return;
    const PlayerInfo_DAO* record = PlayerRecord();
    const float driven = record ? record->totalMetersDriven() : 0.0f;
    // Follows the live distance instead of the snapshot, and stops at the target: 50300 metres of
    // 50000 still show the full 50000. The check mark and the gauge are not recomputed.
    WriteDistanceRow(std::clamp(driven, 0.0f, static_cast<float>(data->totalMeters)));
    etLastDistanceCheck = 0.0f;
}

// The phases pass plain numbers: 0 as the claim panel comes up, 1 for the rolling percentage, 2
// for the arrival of the toast, 3 for a row sliding in and for the way out. Other numbers stay
// silent.
void UIProgressToast::LaunchSound(int sound)
{
    switch (sound) {
    case 0: ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Notification_Progress_IN); break;
    case 1: ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Notification_Progress_Roll); break;
    case 2: ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Notification_Progress_IN_EXTENDED); break;
    case 3: ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Cancel_2); break;
    default: break;
    }
}

void UIProgressToast::Pressed_Claim()
{
    // There is no data until a first PreShow has accepted some, and a press before that does
    // nothing.
    if (data) ClaimCar(data->carID);
}

// Claiming in the middle of a challenge leaves it: the run is reported as left and the drive will not return to
// the spot it was entered from.
void UIProgressToast::LeaveChallenge(ManagerScenes* scenes)
{
    if (const ChallengeInGameManager* challenge = ChallengeInGameManager::instance()) {
        // The elapsed time is cut to whole seconds, so 59.9 is reported as 59.
        ManagerAnalytics::FireEndsChallenge(challenge->challengeID, static_cast<int>(challenge->chronometer.elapsedTime),
                                            0, kLeaveResult);
    }
    if (scenes) scenes->overrideSpawnPoint = false;
}

void UIProgressToast::ClaimCar(CarID carID)
{
    const ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    ManagerScenes* scenes = ManagerScenes::instance();
    // The challenge is left before the garage load is requested, while its manager can still
    // supply the ID and the time for the report.
    if (logic && logic->gameState == ActionPhaseLogic::GameState::ChallengeMode) LeaveChallenge(scenes);
    // A static method has no engine of its own, so it borrows one from the driving logic or else
    // from the scene manager. With neither, the carrier object is left out, but the garage access
    // is still reported.
    Engine* engine = logic ? &logic->engine() : (scenes ? &scenes->engine() : nullptr);
    if (engine) {
        // The object that receives the car is created before the scene change is requested.
        GameObject& carrier = engine->CreateGameObject("UIShowVehicleToUnlock");
        carrier.AddComponent<UIShowVehicleToUnlock>().Init(carID, false);
    }
    ManagerAnalytics::FireGarageAccess("action_phase_toast");
    if (scenes) scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
}
