/*
 * Refreshes the download icon on each enable, then decides whether this option may stay visible.
 */
#include "frontend/menu/UIToggleGraphicOption.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"
#include "world/quality/SilentBenchManager.h"

void UIToggleGraphicOption::OnEnable()
{
    if (GameObject* icon = downloadSprite.get()) icon->SetActive(!DeliveryLoader::hdBundlesDownloaded);
    // Indexes 0 and 1 pass in any state; 2 is hidden when the benchmark state is 1.
    if (graphicProfileIndex <= 1 || SilentBenchManager::benchmarkState != 1) return;
    if (Toggle* toggle = GetComponent<Toggle>()) toggle->SetInteractable(false);
    gameObject().SetActive(false);
}
