#include "customization/workshop/UIWorkshopTabs.h"

void UIWorkshopTabs::NextTab(bool next)
{
    const int count = static_cast<int>(tabs.size());
    if (count == 0) return;
    ShowOnly(((activeTab + (next ? 1 : -1)) % count + count) % count);
}

void UIWorkshopTabs::ShowOnly(int index)
{
    activeTab = index;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (tabs[static_cast<std::size_t>(i)]) tabs[static_cast<std::size_t>(i)]->SetActive(i == index);
    }
}
