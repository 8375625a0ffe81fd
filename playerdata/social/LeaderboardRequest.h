// One open request of a board (or of the list of all boards). A signed-in player sees the board at once. A
// signed-out one is asked to sign in first: the request stays locked until the sign-in ends, and the board
// opens once the cloud save has looked at the account's cloud copy. A sign-in that cannot start (offline, or
// signed in meanwhile) unlocks at once, and a refused one opens nothing later. Each handler is subscribed at
// most once, however many requests were made. A request lives in a shared pointer: a handler still subscribed
// when its request goes does nothing, so going never touches the events (nor does it at the end of the process).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "playerdata/social/Leaderboard.h"

class LeaderboardRequest : public std::enable_shared_from_this<LeaderboardRequest> {
public:
    LeaderboardRequest() = default;
    LeaderboardRequest(const LeaderboardRequest&) = delete;
    LeaderboardRequest& operator=(const LeaderboardRequest&) = delete;

    void Show(Leaderboard::LeaderboardPlacement placement, std::function<void()> openBoard);

    bool locked = false;
    Leaderboard::LeaderboardPlacement showPlacement = Leaderboard::LeaderboardPlacement::challenge_entry_point;

private:
    enum Handler : std::uint64_t { kOpen = 1, kUnlockSuccess, kUnlockFailure, kReport };

    void Subscribe();
    // A handler that runs `member` while this request lives.
    std::function<void()> While(void (LeaderboardRequest::*member)());
    void OnUserCloudChecked();
    void Unlock();
    void OnSignInFailed();
    void ReportSignIn();
    void DropHandlers();

    std::function<void()> open;
};
