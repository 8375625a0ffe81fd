/*
 * Builds one line per catalogue entry by copying a template line found among its children. Each
 * line keeps a pointer to its catalogue entry, so a change made through CompleteChallenge lands in
 * that entry's persistent data and is then read back into the line's text.
 */
#include "actionphase/hud/UICheatScrollChallenge.h"

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/ui_layout.h"
#include "playerdata/ChallengeInfo_DAO.h"

void UICheatChallengeScrollItem::UpdateInfo_ChallengeInfo(ChallengeInfo* info)
{
    _challengeInfo = info;
    // Writes the name alone; the flag's text and colour come from UpdateInfo.
    if (info && challengeNameKey) challengeNameKey->SetText(info->challengeNameKey);
}

void UICheatChallengeScrollItem::UpdateInfo()
{
    if (!_challengeInfo) return;
    if (challengeNameKey) challengeNameKey->SetText(_challengeInfo->challengeNameKey);
    // An entry without persistent data reads as not completed.
    const bool completed = _challengeInfo->challengePersistentData && _challengeInfo->challengePersistentData->completed();
    if (!completedKey) return;
    completedKey->SetText(completed ? "TRUE" : "FALSE");
    completedKey->SetColor(completed ? Color(0.0f, 1.0f, 0.0f, 1.0f) : Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void UICheatChallengeScrollItem::CompleteChallenge(bool completed)
{
    if (!_challengeInfo || !_challengeInfo->challengePersistentData) return;
    _challengeInfo->challengePersistentData->SetCompleted(completed);
    // Redrawn from the record rather than from the argument, so the line shows what the record now
    // holds.
    UpdateInfo();
}

void UICheatScrollChallenge::Start()
{
    if (!IsDeveloperBuild()) {
        engine().Destroy(gameObject());
        return;
    }
    UICheatChallengeScrollItem* line = GetComponentInChildren<UICheatChallengeScrollItem>(true);
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    if (!line || !catalogue) return;
    // The template is switched off and stays out of items; each copy is switched on separately
    // below.
    line->gameObject().SetActive(false);
    Transform* parent = line->transform().parent();
    items.clear();
    for (ChallengeInfo& entry : catalogue->ChallengeInfo) {
        InstantiateParams params;
        params.parent = parent;
        GameObject* copy = engine().Instantiate(line->gameObject(), params);
        UICheatChallengeScrollItem* item = copy ? copy->GetComponent<UICheatChallengeScrollItem>() : nullptr;
        if (!item) return;   // a line that is no template cannot be copied; the engine has said why
        copy->SetActive(true);
        // The line stores this address, not a copy, so the catalogue's entries must stay in place
        // while the lines live.
        item->UpdateInfo_ChallengeInfo(&entry);
        items.emplace_back(*item);
    }
    if (parent) {
        if (VerticalLayoutGroup* layout = parent->gameObject().GetComponent<VerticalLayoutGroup>()) layout->SetEnabled(true);
    }
}
