#include "world/quality/SavePerfomanceProfiles.h"

#include "frame/GameHost.h"
#include "platform/prefs.h"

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
