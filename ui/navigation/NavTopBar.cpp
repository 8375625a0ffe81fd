/*
 * Supplies a top bar's registration step, which puts it in the manager's registry.
 */
#include "ui/navigation/NavTopBar.h"

#include "ui/navigation/UINavigationManager.h"

void NavTopBar::Awake()
{
    NavPanel::Awake();
    JoinNavigation();
}

void NavTopBar::RegisterWith(UINavigationManager& manager)
{
    manager.AddTopBar(this);
}
