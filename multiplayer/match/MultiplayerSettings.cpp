/*
 * Loads the online settings on first use, shares them until ResetForNewRun, and looks up fleet ids
 * in them by name.
 */
#include "multiplayer/match/MultiplayerSettings.h"

#include "frame/templates/IndirectReference.h"

namespace {
std::shared_ptr<MultiplayerSettings>& MultiplayerSettingsLoaded()
{
    static std::shared_ptr<MultiplayerSettings> loaded;
    return loaded;
}
}  // namespace

std::shared_ptr<MultiplayerSettings> MultiplayerSettings::instance()
{
    // A reference, so the assignment below fills the shared pointer itself and not a local copy.
    std::shared_ptr<MultiplayerSettings>& loaded = MultiplayerSettingsLoaded();
    if (!loaded) loaded = IndirectReference<MultiplayerSettings>(kPack, kAssetName).LoadAsset();
    return loaded;
}

void MultiplayerSettings::ResetForNewRun() { MultiplayerSettingsLoaded().reset(); }

std::string MultiplayerSettings::GetFleetID(FleetName fleet) const
{
    // A value without an entry in EnumNames has no name to compare, so it gives the empty id.
    const std::optional<std::string_view> name = EnumName(fleet);
    if (!name) return "";
    for (const Fleets& entry : fleets)
        if (entry.Name == *name) return entry.ID;
    return "";
}
