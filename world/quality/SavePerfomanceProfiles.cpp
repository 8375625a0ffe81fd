/*
 * Keeps the final profile as an index and a manual flag in the preferences. The index key alone
 * decides whether a choice exists, for loading as for HasFinalProfile. Without preferences nothing
 * is written or restored.
 */
#include "world/quality/SavePerfomanceProfiles.h"

#include "frame/GameHost.h"
#include "platform/prefs.h"
#include "world/quality/PerformanceManager.h"

void SavePerfomanceProfiles::SaveFinalProfile(int profileIndex, bool manual)
{
    Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    prefs->SetInt(kGraphicProfileKey, profileIndex);
    prefs->SetInt(kGraphicStateKey, manual ? 1 : 0);
}

void SavePerfomanceProfiles::LoadFinalProfile()
{
    const Prefs* prefs = GameHost::prefs();
    PerformanceManager* manager = PerformanceManager::instance();
    if (!prefs || !manager || !prefs->HasKey(kGraphicProfileKey)) return;
    const int profileIndex = prefs->GetInt(kGraphicProfileKey);
    // The state is read once into a local, so at most one of the two setters runs, whatever that
    // setter saves in turn.
    const int state = prefs->GetInt(kGraphicStateKey, 0);
    if (state == 1) manager->SetManualProfile(profileIndex);
    if (state == 0) manager->SetFinalProfile(profileIndex);
}

bool SavePerfomanceProfiles::HasFinalProfile()
{
    const Prefs* prefs = GameHost::prefs();
    return prefs && prefs->HasKey(kGraphicProfileKey);
}

void SavePerfomanceProfiles::RemoveSaveProfile()
{
    Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    prefs->DeleteKey(kGraphicProfileKey);
    prefs->DeleteKey(kGraphicStateKey);
}
