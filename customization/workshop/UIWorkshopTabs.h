// The workshop's tab strip, as far as the gamepad switches it: one tab object active at a time, in a fixed
// order, round the strip. The tabs' pages come with the workshop.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

class UIWorkshopTabs : public Component {
public:
    // The next (true) or previous (false) tab becomes the active one.
    void NextTab(bool next);

    std::vector<Ref<GameObject>> tabs;
    int activeTab = 0;

private:
    void ShowOnly(int index);
};
