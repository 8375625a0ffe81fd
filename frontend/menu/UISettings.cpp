#include "frontend/menu/UISettings.h"

#include "ui/animation/UITopbar.h"

void UISettings::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::undefined, UITopbar::TopLeftButtonState::BACK, false, false, false, false, false, kTitleKey,
                                topBarSequenceType);
    }
}

void UISettings::NextTab(bool next)
{
    constexpr int kTabs = 3;
    const int step = next ? 1 : kTabs - 1;
    currentTab = static_cast<SettingsTab>((static_cast<int>(currentTab) + step) % kTabs);
}
