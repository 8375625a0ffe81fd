/*
 * Delays opening a board until the player is signed in and the cloud check has run. Show either
 * runs the callback at once or stores it in `open`, subscribes the handlers and starts the login.
 * A successful sign-in frees the lock and is reported, the later cloud check runs the stored
 * callback, and a failure discards it.
 */
#include "playerdata/social/LeaderboardRequest.h"

#include <utility>

#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/social/ManagerSocial.h"

namespace {
ManagerAnalytics::LoginSocialPlacement LeaderboardRequestPlacement(Leaderboard::LeaderboardPlacement placement)
{
    using P = Leaderboard::LeaderboardPlacement;
    using L = ManagerAnalytics::LoginSocialPlacement;
    switch (placement) {
    case P::challenge_entry_point: return L::challenge_entry_point;
    case P::challenge_entry_before_start: return L::challenge_start;
    case P::after_complete: return L::challenge_end;
    }
    return L::challenge_entry_point;
}
}  // namespace

void LeaderboardRequest::Show(Leaderboard::LeaderboardPlacement placement, std::function<void()> openBoard)
{
    // While a request waits, another one is dropped whole: neither its placement nor its callback
    // replaces the first.
    if (locked) return;
    locked = true;
    showPlacement = placement;
    ManagerSocial* social = ManagerSocial::instance();
    if (social && social->IsUserAuthenticated()) {
        if (openBoard) openBoard();
        locked = false;
        return;
    }
    open = std::move(openBoard);
    // Subscribing comes before Login(), so that an outcome raised inside that call is still heard.
    Subscribe();
    // Login() returns silently when it cannot start and raises no event, so without this test the
    // lock would never be released.
    if (social && social->CanLogin()) {
        social->Login();
        return;
    }
    DropHandlers();
    locked = false;
}

void LeaderboardRequest::Subscribe()
{
    // The lock is freed at sign-in, before the cloud check, so a new request can find the kOpen
    // handler of the previous one still subscribed.
    DropHandlers();
    CloudManager::UserCloudChecked.Add(EventKey::Explicit(this, kOpen), While(&LeaderboardRequest::OnUserCloudChecked));
    ManagerSocial::OnUserAuthenticated.Add(EventKey::Explicit(this, kUnlockSuccess), While(&LeaderboardRequest::Unlock));
    ManagerSocial::OnUserAuthenticationFailed.Add(EventKey::Explicit(this, kUnlockFailure),
                                                  While(&LeaderboardRequest::OnSignInFailed));
    // This is the second handler on the same event, hence a key of its own beside kUnlockSuccess.
    ManagerSocial::OnUserAuthenticated.Add(EventKey::Explicit(this, kReport), While(&LeaderboardRequest::ReportSignIn));
}

std::function<void()> LeaderboardRequest::While(void (LeaderboardRequest::*member)())
{
    // The locked pointer keeps the request alive through the member call, even if the handler
    // releases its last other owner.
    return [request = weak_from_this(), member] {
        if (const std::shared_ptr<LeaderboardRequest> alive = request.lock()) (alive.get()->*member)();
    };
}

void LeaderboardRequest::OnUserCloudChecked()
{
    CloudManager::UserCloudChecked.Remove(EventKey::Explicit(this, kOpen));
    // The callback is moved out and `open` emptied before it runs, so a Show() made from inside it
    // can store a new callback without losing it.
    std::function<void()> openBoard = std::move(open);
    open = nullptr;
    if (openBoard) openBoard();
}

void LeaderboardRequest::Unlock()
{
    ManagerSocial::OnUserAuthenticated.Remove(EventKey::Explicit(this, kUnlockSuccess));
    ManagerSocial::OnUserAuthenticationFailed.Remove(EventKey::Explicit(this, kUnlockFailure));
    locked = false;
}

void LeaderboardRequest::OnSignInFailed()
{
    // Unlock leaves the kOpen and kReport handlers in place; dropping them here keeps a later
    // sign-in started elsewhere from opening this board or being logged under this placement.
    Unlock();
    DropHandlers();
    open = nullptr;
}

void LeaderboardRequest::ReportSignIn()
{
    ManagerSocial::OnUserAuthenticated.Remove(EventKey::Explicit(this, kReport));
    ManagerAnalytics::FireLogInSocial(LeaderboardRequestPlacement(showPlacement));
}

void LeaderboardRequest::DropHandlers()
{
    CloudManager::UserCloudChecked.Remove(EventKey::Explicit(this, kOpen));
    ManagerSocial::OnUserAuthenticated.Remove(EventKey::Explicit(this, kUnlockSuccess));
    ManagerSocial::OnUserAuthenticationFailed.Remove(EventKey::Explicit(this, kUnlockFailure));
    ManagerSocial::OnUserAuthenticated.Remove(EventKey::Explicit(this, kReport));
}
