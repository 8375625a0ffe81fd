/*
 * Converts the raw carousel rows into typed entries in row order and finds an entry by its card.
 */
#include "frame/remote_config/ABTest_MainmenuScroll.h"

#include <optional>

#include "frame/remote_config/EnumMemberName.h"

void ABTest_MainmenuScroll::Initialize()
{
    mainmenuScroll.clear();
    for (const MainmenuScrollIF& row : mainmenu_scroll) {
        const std::optional<MainmenuScrollElementItem> item = ParseMemberName<MainmenuScrollElementItem>(row.item);
        if (!item) continue;
        mainmenuScroll.push_back({*item, row.position, row.visible});
    }
    // With the raw rows gone, a second call would leave mainmenuScroll empty.
    mainmenu_scroll.clear();
}

// The pointer refers into mainmenuScroll and holds only until that vector changes.
const MainmenuScrollItem* ABTest_MainmenuScroll::GetMainmenuScrollItemById(MainmenuScrollElementItem item) const
{
    for (const MainmenuScrollItem& entry : mainmenuScroll)
        if (entry.item == item) return &entry;
    return nullptr;
}
