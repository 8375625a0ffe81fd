#include "reporting/analytics/UIBehaviourAnalytics.h"

#include "frame/analytics/ManagerAnalytics.h"

void UIBehaviourAnalytics::OnEnable()
{
    OnDisable();
    ManagerAnalytics::Analytic_MainMenu_Access.Add(this, &UIBehaviourAnalytics::OnMainMenuAccess);
    ManagerAnalytics::Analytic_MainPause_Access.Add(this, &UIBehaviourAnalytics::OnPauseAccess);
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Add(this, &UIBehaviourAnalytics::OnPauseBackToGame);
}

void UIBehaviourAnalytics::OnDisable()
{
    ManagerAnalytics::Analytic_MainMenu_Access.Remove(this, &UIBehaviourAnalytics::OnMainMenuAccess);
    ManagerAnalytics::Analytic_MainPause_Access.Remove(this, &UIBehaviourAnalytics::OnPauseAccess);
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Remove(this, &UIBehaviourAnalytics::OnPauseBackToGame);
}

void UIBehaviourAnalytics::OnMainMenuAccess(std::string placement)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::main_menu_access, {{"placement", placement}});
}

void UIBehaviourAnalytics::OnPauseAccess(std::string placement)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::pause_menu_access, {{"placement", placement}});
}

void UIBehaviourAnalytics::OnPauseBackToGame(std::string placement)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::pause_menu_back_to_game,
                                       {{"placement", placement}});
}
