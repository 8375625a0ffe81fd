/*
 * Fills a fixed set of requirement rows one after another and averages the rates they return.
 * ClearRequirementList rewinds currentIndex and empties completionRates, each AddRequirement takes
 * the next row and stores its rate, and UpdateUnlockStatus turns the rates into the percentage
 * kept in tempRes. ShowFirstRequirements runs that whole sequence itself, while AnimateUnlock
 * touches only the list's scale and alpha.
 */
#include "frontend/garage/UIGarageRequirements.h"

#include <numeric>

#include "frontend/garage/UIGarageRequirement.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/Requirement.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/canvas.h"
#include "platform/tween.h"
#include "platform/tween_shortcuts.h"
#include "platform/tween_ui_shortcuts.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/widgets/UIUtils.h"

void UIGarageRequirements::ClearRequirementList()
{
    // Rows are hidden, not removed, because the size of `requirements` is the list's capacity.
    for (const Ref<UIGarageRequirement>& row : requirements) {
        if (UIGarageRequirement* present = row.get()) present->gameObject().SetActive(false);
    }
    currentIndex = 0;
    completionRates.clear();
}

void UIGarageRequirements::AddRequirement(const Requirement& requirement, const CarInfo& currentSelectedCarInfo,
                                          const PlayerInfo* currentPlayerInfo)
{
    if (currentIndex >= static_cast<int>(requirements.size())) return;
    UIGarageRequirement* row = requirements[static_cast<std::size_t>(currentIndex)].get();
    // The index moves on before the null check, so an empty slot uses up its turn but adds no rate
    // to the mean.
    ++currentIndex;
    if (!row) return;
    row->gameObject().SetActive(true);
    completionRates.push_back(row->Init(requirement, currentSelectedCarInfo, currentPlayerInfo));
}

// With no row filled the mean is 0, not a division by zero.
void UIGarageRequirements::UpdateUnlockStatus()
{
    const float sum = std::accumulate(completionRates.begin(), completionRates.end(), 0.0f);
    // Rates of 1, 1 and 0 give about 66.67, shown as 67; tempRes keeps the unrounded value.
    tempRes = completionRates.empty() ? 0.0f : sum / static_cast<float>(completionRates.size()) * 100.0f;
    if (Text* status = lbStatus.get()) {
        status->SetText(UIGarageRequirement::Format(STATUS_FORMAT, ZUNO::UI::UIUtils::LocalizedText(kStatusKey),
                                                    std::to_string(Mathf::RoundToInt(tempRes))));
    }
}

void UIGarageRequirements::ShowFirstRequirements(const CarInfo& car)
{
    ClearRequirementList();
    // A car without a price or without alternatives leaves the list cleared, and the status then
    // reads 0%.
    if (car.carPrice && !car.carPrice->requirements.empty()) {
        const auto& group = car.carPrice->requirements.front();
        const PlayerInfo* player = car.currentPlayerInfo.get();
        for (std::size_t i = 0; i < group.size() && i < 2; ++i) {
            // A null entry is skipped but still counts towards the two, so a third requirement
            // never takes its place.
            if (group[i]) AddRequirement(*group[i], car, player);
        }
    }
    UpdateUnlockStatus();
}

void UIGarageRequirements::AnimateUnlock()
{
    if (!ZavSequenceManager::IsSystemEnabled()) return;
    // Completing has to come before the start values are set; done afterwards, it would put the
    // old tweens' end values back over them.
    if (unlockScaleTween) unlockScaleTween.Complete();
    if (unlockFadeTween) unlockFadeTween.Complete();
    transform().SetLocalScale(Vector3::zero());
    unlockScaleTween = DOScale(transform(), 1.0f, kUnlockSeconds).SetEase(Ease::OutQuad).SetAutoKill(true);
    unlockScaleTween.Play();
    CanvasGroup* group = GetComponent<CanvasGroup>();
    // Without a canvas group the list only scales.
    if (!group) return;
    group->SetAlpha(0.0f);
    unlockFadeTween = DOFade(*group, 1.0f, kUnlockSeconds).SetEase(Ease::OutQuad).SetAutoKill(true);
    unlockFadeTween.Play();
}
