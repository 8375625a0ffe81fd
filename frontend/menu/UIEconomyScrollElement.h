// One card of the home carousel. The carousel places it by its remote row (key "mainmenu_scroll") and shows it
// exactly when the card says it is to be shown now.
#pragma once

#include <optional>

#include "frame/remote_config/MainmenuScrollItem.h"
#include "platform/component.h"

class UIEconomyScrollElement : public Component {
public:
    // The remote row for the card; placed at its position when shown; then shown exactly when IsActive.
    void Setup();
    virtual bool IsActive() = 0;

    MainmenuScrollElementItem item = MainmenuScrollElementItem::starter_pack;
    std::optional<MainmenuScrollItem> scrollItem;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
