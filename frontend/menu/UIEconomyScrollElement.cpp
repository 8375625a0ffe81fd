/*
 * Ties a carousel card to its remote row: Setup copies the row found by item, takes its position
 * and sets visibility from IsActive. It runs again whenever the remote configuration is read while
 * the card is enabled.
 */
#include "frontend/menu/UIEconomyScrollElement.h"

#include "frame/RemoteConfig.h"
#include "platform/game_object.h"

void UIEconomyScrollElement::Setup()
{
    scrollItem.reset();
    RemoteConfig* config = RemoteConfig::instance();
    if (config && config->inGameData) {
        if (const MainmenuScrollItem* row = config->inGameData->mainmenu_scroll.GetMainmenuScrollItemById(item)) {
            scrollItem = *row;
        }
    }
    const bool active = IsActive();
    // A card without a row keeps its current sibling place.
    if (active && scrollItem) transform().SetSiblingIndex(scrollItem->position);
    gameObject().SetActive(active);
}

void UIEconomyScrollElement::OnEnable() { RemoteConfig::RemoteConfigReaded.Add(this, &UIEconomyScrollElement::Setup); }

void UIEconomyScrollElement::OnDisable()
{
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIEconomyScrollElement::Setup);
}
