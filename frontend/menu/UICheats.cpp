#include "frontend/menu/UICheats.h"

#include "ui/animation/UITopbar.h"

void UICheats::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::undefined, UITopbar::TopLeftButtonState::BACK, true, true, false, true, true, kTitleKey,
                                topBarSequenceType);
    }
}
