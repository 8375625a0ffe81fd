// The order and visibility of the main-menu carousel cards (key "mainmenu_scroll").
#pragma once

#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/MainmenuScrollIF.h"
#include "frame/remote_config/MainmenuScrollItem.h"

class ABTest_MainmenuScroll : public ABTest_Variant {
public:
    std::vector<MainmenuScrollIF> mainmenu_scroll;   // raw rows, dropped by Initialize
    std::vector<MainmenuScrollItem> mainmenuScroll;

    // Rows naming no card are skipped without a message: an older build meets cards it does not know.
    void Initialize();
    const MainmenuScrollItem* GetMainmenuScrollItemById(MainmenuScrollElementItem item) const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("mainmenu_scroll", mainmenu_scroll);
        v.NotSerialized("mainmenuScroll", mainmenuScroll);
    }
};
