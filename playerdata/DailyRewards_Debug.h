// The daily calendar's developer panel: a toggle button that also shows the running and the saved application
// versions, five rows with the state of the first five days (refreshed every frame while shown), and buttons
// that skip a day, move the current day's last claim back in time, or claim the next day. Only a developer
// build acts on them; in any other build the panel does nothing.
#pragma once

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/datetime.h"

class Text;

// One row of the panel: the texts of one day of the calendar.
struct DailyRewardInfo_Debug {
    Ref<Text> Day;
    Ref<Text> FirsTime;
    Ref<Text> CurrentDaily;
    Ref<Text> Status;
    Ref<Text> LastClaim;
    Ref<Text> ClaimedDate;
    Ref<Text> SkipTime;
};

class DailyRewards_Debug : public Component {
public:
    static constexpr int kRows = 5;

    // Shows or hides the rows and writes the versions on the toggle's caption.
    void Pressed_Toggle();
    // Makes the next day claimable without a change of date, and moves the current day's last claim one day back.
    void Pressed_SkipDay();
    void Pressed_Back6Hours() { MoveLastClaimBack(TimeSpan::FromHours(6)); }
    void Pressed_Back1Hour() { MoveLastClaimBack(TimeSpan::FromHours(1)); }
    void Pressed_Back15Minutes() { MoveLastClaimBack(TimeSpan::FromMinutes(15)); }
    void Pressed_Back1Minute() { MoveLastClaimBack(TimeSpan::FromMinutes(1)); }
    void Pressed_ClaimNext();

    // "major.minor" of a version text: "1.4.2" gives "1.4", "3" gives "3".
    static std::string MajorMinor(const std::string& version);

    std::array<DailyRewardInfo_Debug, kRows> rows;
    Ref<GameObject> rowsPanel;
    Ref<Text> versionText;
    bool ShowText = false;
    int i = 1;   // the next day the skip button makes claimable

protected:
    void Update() override;

private:
    void Refresh();
    void MoveLastClaimBack(TimeSpan span);
};
