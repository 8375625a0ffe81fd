#include "frontend/menu/UIGameMode.h"

#include "ui/animation/UITopbar.h"

void UIGameMode::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_modes, UITopbar::TopLeftButtonState::BACK, true, true, false, true, false, kTitleKey,
                                topBarSequenceType);
    }
}
