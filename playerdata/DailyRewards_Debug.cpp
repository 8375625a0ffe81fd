/*
 * Shows the saved state of the first calendar days as text and lets a tester change that state.
 * While the rows are shown, every frame copies the live records into them, so a button's effect
 * appears at the next refresh. The buttons reach the records through ManagerRewards and look up
 * the next day again at each press. Without a manager nothing is refreshed or changed. The button
 * handlers check for a developer build themselves; the refresh depends only on ShowText, which the
 * toggle flips.
 */
#include "playerdata/DailyRewards_Debug.h"

#include "frame/BuildFlavour.h"
#include "frame/DateTimeText.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "playerdata/DAO_ApplicationData.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/ManagerRewards.h"

namespace {
const char* StatusName(DailyRewardStatus status)
{
    switch (status) {
    case DailyRewardStatus::Blocked: return "Blocked";
    case DailyRewardStatus::MustReset: return "MustReset";
    case DailyRewardStatus::ReadyToClaim: return "ReadyToClaim";
    case DailyRewardStatus::AlreadyClaimed: return "AlreadyClaimed";
    }
    // Reached by a number with no enumerator, such as 2.
    return "Unknown";
}

const char* Flag(bool value) { return value ? "True" : "False"; }

void Write(const Ref<Text>& text, const std::string& value)
{
    if (Text* target = text.get()) target->SetText(value);
}

std::string SavedVersion()
{
    TimeManager* clock = TimeManager::instance();
    TimeDataInfo* data = clock ? clock->GetData() : nullptr;
    // The dash stands for a missing clock, data or record; having no dot, it passes through
    // MajorMinor unchanged.
    return data && data->persistentData ? data->persistentData->applicationVersion : "-";
}

DailyRewardInfo_DAO* NextRecord()
{
    ManagerRewards* rewards = ManagerRewards::instance();
    if (!rewards) return nullptr;
    const int index = rewards->nextDailyRewardIndex;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || index >= static_cast<int>(rewards->dailyRewardInfos.size())) return nullptr;
    return rewards->dailyRewardInfos[static_cast<std::size_t>(index)]->persistentData();
}
}  // namespace

std::string DailyRewards_Debug::MajorMinor(const std::string& version)
{
    const std::size_t first = version.find('.');
    if (first == std::string::npos) return version;
    // In "1.4.2" the second dot is at 3, so three characters are kept; in "1.4" there is no second
    // dot, find returns npos and substr keeps the whole text.
    return version.substr(0, version.find('.', first + 1));
}

void DailyRewards_Debug::Pressed_Toggle()
{
    if (!IsDeveloperBuild()) return;
    ShowText = !ShowText;
    if (GameObject* panel = rowsPanel.get()) panel->SetActive(ShowText);
    Write(versionText, "v" + MajorMinor(engine().settings().versionText) + " / saved " + MajorMinor(SavedVersion()));
}

void DailyRewards_Debug::Update()
{
    if (ShowText) Refresh();
}

void DailyRewards_Debug::Refresh()
{
    ManagerRewards* rewards = ManagerRewards::instance();
    if (!rewards) return;
    // The smaller count bounds both lists: with three days only three of the five rows are
    // written, and the other two keep their text.
    const std::size_t shown = std::min<std::size_t>(rows.size(), rewards->dailyRewardInfos.size());
    for (std::size_t row = 0; row < shown; ++row) {
        const DailyRewardInfo& entry = *rewards->dailyRewardInfos[row];
        const DailyRewardInfo_DAO* record = entry.persistentData();
        if (!record) continue;
        const DailyRewardInfo_Debug& texts = rows[row];
        Write(texts.Day, std::to_string(entry.day));
        Write(texts.FirsTime, Flag(record->_dailyFirstTime));
        Write(texts.CurrentDaily, Flag(record->_currentDailyReward));
        Write(texts.Status, StatusName(record->_dailyRewardStatus));
        Write(texts.LastClaim, DateTimeText::ToSaveText(record->_lastClaimed));
        Write(texts.ClaimedDate, DateTimeText::ToSaveText(record->_claimedDate));
        Write(texts.SkipTime, Flag(record->_skipTimeCondition));
    }
}

void DailyRewards_Debug::Pressed_SkipDay()
{
    if (!IsDeveloperBuild()) return;
    ManagerRewards* rewards = ManagerRewards::instance();
    if (!rewards) return;
    // The counter starts at 1, so the first press unlocks the second entry. Once it passes the end
    // nothing more is unlocked, but the steps below still run.
    if (i < static_cast<int>(rewards->dailyRewardInfos.size())) {
        rewards->dailyRewardInfos[static_cast<std::size_t>(i)]->SetAsUnlockable(true);
    }
    ++i;
    DailyRewardInfo_DAO* record = NextRecord();
    if (!record) return;
    // One hour into year 1 is taken as "never claimed". Going back a day from there would land
    // before year 1, so a fixed date is stored instead.
    const bool neverClaimed = record->lastClaimed() == DateTime(1, 1, 1, 1, 0, 0);
    record->SetLastClaimed(neverClaimed ? DateTime(2019, 11, 6) : record->lastClaimed().AddDays(-1));
    // Moving the date does not go through SetDailyRewardStatus, so the event is raised by hand to
    // make listeners look again.
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Raise();
}

void DailyRewards_Debug::MoveLastClaimBack(TimeSpan span)
{
    if (!IsDeveloperBuild()) return;
    DailyRewardInfo_DAO* record = NextRecord();
    // The claim check compares days of the year, so only crossing midnight matters: six hours take
    // a claim at 03:00 to 21:00 of the day before, but one at 10:00 only to 04:00 of the same day.
    if (record) record->SetLastClaimed(record->lastClaimed() - span);
}

void DailyRewards_Debug::Pressed_ClaimNext()
{
    if (!IsDeveloperBuild()) return;
    if (ManagerRewards* rewards = ManagerRewards::instance()) rewards->ClaimNextDailyReward();
}
