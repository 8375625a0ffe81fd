// The pause screen's corner that offers the starter pack until it is bought, and the credits label after. It
// follows purchases while enabled: buying the starter pack or either remove-ads product switches it over.
#pragma once

#include "monetization/store/StoreItem.h"
#include "platform/component.h"

class GameObject;

class UIGetCreditsHut : public Component {
public:
    void OnPurchaseDone(StoreItem item, bool restored);
    void Refresh();

    Ref<GameObject> starterpackParent;
    Ref<GameObject> lbGetCredits;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
