/*
 * Relays menu and photo-mode hooks to analytics. Each hook delivers a placement text to a handler
 * of its own, which picks the event type and hands both to one shared helper. The reporter keeps
 * no state besides its four subscriptions, which are added and removed as a set.
 */
#include "reporting/analytics/UIBehaviourAnalytics.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/menu/MainMenuLogic.h"

namespace {
// Shared by the four handlers so that their events have the same shape: a single "placement"
// parameter. The text is taken by value and moved along.
void UIBehaviourFire(ManagerAnalytics::EventType type, std::string placement)
{
    ManagerAnalytics::FireGenericEvent(type, {{"placement", std::move(placement)}});
}
}  // namespace

void UIBehaviourAnalytics::OnEnable()
{
    // Clears earlier subscriptions first, so enabling twice does not double the events.
    OnDisable();
    MainMenuLogic::Analytics_PhotoTaken.Add(this, &UIBehaviourAnalytics::FirePhotoTaken);
    ManagerAnalytics::Analytic_MainMenu_Access.Add(this, &UIBehaviourAnalytics::FireMainMenuAccess);
    ManagerAnalytics::Analytic_MainPause_Access.Add(this, &UIBehaviourAnalytics::FirePauseAccess);
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Add(this, &UIBehaviourAnalytics::FireBackToGame);
}

void UIBehaviourAnalytics::OnDisable()
{
    // Each removal names the same object and method as its Add in OnEnable; a hook added there
    // needs its counterpart here.
    MainMenuLogic::Analytics_PhotoTaken.Remove(this, &UIBehaviourAnalytics::FirePhotoTaken);
    ManagerAnalytics::Analytic_MainMenu_Access.Remove(this, &UIBehaviourAnalytics::FireMainMenuAccess);
    ManagerAnalytics::Analytic_MainPause_Access.Remove(this, &UIBehaviourAnalytics::FirePauseAccess);
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Remove(this, &UIBehaviourAnalytics::FireBackToGame);
}

void UIBehaviourAnalytics::FirePhotoTaken(std::string placement)
{
    UIBehaviourFire(ManagerAnalytics::EventType::photo_taken, std::move(placement));
}

void UIBehaviourAnalytics::FireMainMenuAccess(std::string placement)
{
    UIBehaviourFire(ManagerAnalytics::EventType::main_menu_access, std::move(placement));
}

void UIBehaviourAnalytics::FirePauseAccess(std::string placement)
{
    UIBehaviourFire(ManagerAnalytics::EventType::pause_menu_access, std::move(placement));
}

void UIBehaviourAnalytics::FireBackToGame(std::string placement)
{
    UIBehaviourFire(ManagerAnalytics::EventType::pause_menu_back_to_game, std::move(placement));
}
