/*
 * Turns one requirement into text, an icon and a fill rate. Init resets the row, then the
 * requirement's dynamic type sends it to InitDistance or InitChallenge; both write through
 * SetTitle, SetProgress and SetIcon and return a rate that Init passes to Fill and hands back to
 * the caller. Init has to pick resultsFormat before either branch runs, because SetProgress reads
 * it. Widget references are tested before use, so a row that lacks some of them still returns its
 * rate.
 */
#include "frontend/garage/UIGarageRequirement.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/Conversor.h"
#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/MetersReq.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/widgets/UIUtils.h"

using DAREdovu::Utils::Conversor;

namespace {
std::string Fixed(float value, const char* format)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void ReplaceFirst(std::string& text, const std::string& marker, const std::string& value)
{
    // Only the first occurrence is replaced, and a text without the marker is left as it is.
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), value);
}

bool InDrivingScene()
{
    // Without a scene manager the row counts as being in the menus.
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes && scenes->GetCurrentScene() == Scenes::LV_02Game;
}

const char* ChallengeTitleKey(ChallengeType type)
{
    switch (type) {
        case ChallengeType::trial: return UIGarageRequirement::TRIAL_CHALLENGE_REQ_KEY;
        case ChallengeType::destruction: return UIGarageRequirement::DESTRUCTION_CHALLENGE_REQ_KEY;
        // Radar and any kind not named above share this title.
        default: return UIGarageRequirement::RADAR_CHALLENGE_REQ_KEY;
    }
}
}  // namespace

std::string UIGarageRequirement::Format(const std::string& format, const std::string& done, const std::string& target)
{
    // "{1}" is searched for after `done` has gone in, so `done` must not itself contain "{1}".
    // With "{0}/{1}", "3" and "10" the result is "3/10".
    std::string text = format;
    ReplaceFirst(text, "{0}", done);
    ReplaceFirst(text, "{1}", target);
    return text;
}

float UIGarageRequirement::Init(const Requirement& requirement, const CarInfo&, const PlayerInfo* currentPlayerInfo)
{
    resultsFormat = InDrivingScene() ? RESULTS_FORMAT_INGAME : RESULTS_FORMAT_MENU;
    if (Text* state = lbConditionState.get()) state->gameObject().SetActive(true);
    if (Image* icon = spCondition.get()) {
        icon->gameObject().SetActive(true);
        icon->SetColor(Color::black());
    }
    if (Image* second = spConditionBlueprint.get()) second->gameObject().SetActive(false);
    // Clearing the texts first keeps a reused row from showing its previous requirement when
    // neither cast below matches.
    SetTitle("");
    SetProgress("", "");
    float rate = 0.0f;
    // Each cast gives null for the other kind, so at most the matching branch writes the rate;
    // with no match it stays 0.
    if (const auto* meters = dynamic_cast<const MetersReq*>(&requirement)) rate = InitDistance(*meters, currentPlayerInfo);
    if (const auto* challenge = dynamic_cast<const ChallengeReq*>(&requirement)) rate = InitChallenge(*challenge);
    Fill(rate);
    return rate;
}

// Progress in the display unit, never past the target; the part done shows two decimals only while it is
// strictly between nothing and the target.
float UIGarageRequirement::InitDistance(const MetersReq& requirement, const PlayerInfo* player)
{
    // A missing player or a missing saved record counts as nothing driven.
    const PlayerInfo_DAO* record = player ? player->playerPersistentData : nullptr;
    const float target = Conversor::FromMettersTotUnit(static_cast<float>(requirement.valueToFinish));
    const float driven = Conversor::FromMettersTotUnit(record ? record->totalMetersDriven() : 0.0f);
    const float done = std::min(driven, target);
    // With a target of 10, driving 3.456 shows "3.46" of "10"; driving 12 is capped to 10 and
    // shows "10", and nothing driven shows "0".
    const bool partWay = done > 0.0f && done < target;
    SetProgress(Fixed(done, partWay ? "%.2f" : "%.0f"), std::to_string(Mathf::RoundToInt(target)));
    SetIcon(distanceIcon);
    SetTitle(ZUNO::UI::UIUtils::LocalizedText(DISTANCE_REQ_KEY) + " (" + Conversor::GetDistanceUnitBySystem() + ")");
    // A target of zero counts as met, which also avoids dividing by zero.
    return target > 0.0f ? done / target : 1.0f;
}

float UIGarageRequirement::InitChallenge(const ChallengeReq& requirement)
{
    int total = 0;
    int completed = 0;
    // Without the catalogue both counts stay 0, so the row reads 0/0 with an empty bar.
    if (const ManagerChallengeData* catalogue = ManagerChallengeData::instance()) {
        for (const ChallengeInfo& challenge : catalogue->ChallengeInfo) {
            if (challenge.challengeType != requirement.type) continue;
            ++total;
            // A challenge with no saved record still adds to the total, but not to the completed
            // ones.
            if (challenge.challengePersistentData && challenge.challengePersistentData->completed()) ++completed;
        }
    }
    SetProgress(std::to_string(completed), std::to_string(total));
    if (requirement.type == ChallengeType::trial) SetIcon(trialIcon);
    if (requirement.type == ChallengeType::destruction) SetIcon(destructionIcon);
    SetTitle(ZUNO::UI::UIUtils::LocalizedText(ChallengeTitleKey(requirement.type)));
    // 3 completed out of 12 give 0.25. No challenge of the kind gives 0, unlike the distance row,
    // where a zero target gives 1.
    return total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f;
}

void UIGarageRequirement::SetTitle(const std::string& text)
{
    if (Text* title = lbConditionType.get()) title->SetText(text);
}

void UIGarageRequirement::SetProgress(const std::string& done, const std::string& target)
{
    Text* state = lbConditionState.get();
    if (!state) return;
    // Two empty values write an empty string; going through the format would leave a lone slash on
    // the row.
    state->SetText(done.empty() && target.empty() ? std::string() : Upper(Format(resultsFormat, done, target)));
}

void UIGarageRequirement::SetIcon(const std::shared_ptr<Sprite>& icon)
{
    if (Image* image = spCondition.get()) image->SetSprite(icon);
}

void UIGarageRequirement::Fill(float rate)
{
    Image* bar = fillRequirement.get();
    if (!bar) return;
    // The earlier tween has to stop before the bar is written, or it would go on setting the same
    // fill amount against the new value.
    if (fillTween) fillTween.Kill();
    if (!ZavSequenceManager::IsSystemEnabled()) {
        bar->SetFillAmount(rate);
        return;
    }
    bar->SetFillAmount(0.0f);
    // The callbacks hold this reference by value and test it at each step, instead of keeping the
    // raw `bar` pointer for the length of the tween.
    const Ref<Image> target(*bar);
    fillTween = Tweens(engine())
                    .To([target] { return target ? target->fillAmount() : 0.0f; },
                        [target](float value) { if (target) target->SetFillAmount(value); }, rate, kFillSeconds)
                    .SetEase(Ease::OutQuad)
                    .SetAutoKill(true)
                    .SetTarget(bar->gameObject());
    fillTween.Play();
}
