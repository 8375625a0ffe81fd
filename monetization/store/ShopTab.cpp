/*
 * Keeps a store tab's look in step with its toggle and remembers whether its warning badge shows.
 * Switching on raises OnTabSelected and then clears the badge through ForceWarningTab, which
 * stores the choice and lets UpdateWarningTab apply it.
 */
#include "monetization/store/ShopTab.h"

#include <string>

#include "frame/GameHost.h"
#include "platform/enum_names.h"
#include "platform/prefs.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {

void SetAll(const std::vector<Ref<GameObject>>& objects, bool active)
{
    for (const Ref<GameObject>& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void ShopTab::Awake()
{
    if (!toggle) return;
    toggle->onValueChanged.Add(this, &ShopTab::UpdateTab);
    // The listener hears only later changes, so the starting state is drawn by hand.
    UpdateItemUI(toggle->isOn());
}

void ShopTab::UpdateTab(bool active)
{
    UpdateItemUI(active);
    if (!active) return;
    OnTabSelected.Raise(this, goImnediateReposition);
    // The request serves one selection, so it is dropped once the listeners have received it.
    goImnediateReposition = false;
    ForceWarningTab(false);
}

void ShopTab::UpdateItemUI(bool selected)
{
    SetAll(selectedItems, selected);
    SetAll(unselectedItems, !selected);
}

void ShopTab::UpdateWarningTab()
{
    Prefs* prefs = GameHost::prefs();
    const std::string key(EnumName(type).value_or(""));
    // 0 doubles as absent, which is why a decided off is stored as -1.
    const int stored = prefs ? prefs->GetInt(key, 0) : 0;
    if (stored != 0) {
        mustWarningActive = stored > 0;
    } else {
        mustWarningActive = firstTimeWarning;
        if (prefs) prefs->SetInt(key, firstTimeWarning ? 1 : -1);
    }
    if (warning) warning->SetActive(mustWarningActive);
    if (!mustWarningActive) return;
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetTabWarningActive(true);
}

void ShopTab::ForceWarningTab(bool enable)
{
    if (Prefs* prefs = GameHost::prefs()) prefs->SetInt(std::string(EnumName(type).value_or("")), enable ? 1 : -1);
    UpdateWarningTab();
}
