/*
 * Enters its renderer in the switcher's static list and takes it out again, whether or not a
 * switcher exists at the time.
 */
#include "world/lighting/SetLightmapsManually.h"

#include <algorithm>

#include "platform/game_object.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

void SetLightmapsManually::Start()
{
    r = GetComponent<Renderer>();
    Renderer* renderer = r.get();
    if (!renderer) return;
    auto& registered = LightMapGlobalSwitcherHD::lightMapRenderers;
    // The search keeps a renderer from standing in the list twice.
    if (std::find(registered.begin(), registered.end(), r) == registered.end()) registered.push_back(r);
    if (LightMapGlobalSwitcherHD* main = LightMapGlobalSwitcherHD::instance()) main->SetAdditionalLIghtmaps(*renderer);
}

void SetLightmapsManually::OnDestroy()
{
    auto& registered = LightMapGlobalSwitcherHD::lightMapRenderers;
    // Empty entries go in the same pass, whoever added them.
    registered.erase(std::remove_if(registered.begin(), registered.end(),
                                    [this](const Ref<Renderer>& entry) { return !entry || entry == r; }),
                     registered.end());
}
