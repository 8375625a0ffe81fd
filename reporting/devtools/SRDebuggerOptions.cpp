/*
 * Holds the single options page whose values and operations the developer panel drives. Selecting
 * a feature reads its run-time switch from ManagerDebug, and changing the switch writes back
 * there. Listeners live in an immutable list that is replaced as a whole, so notification can walk
 * a snapshot while others add or remove entries. Operations that change game state do nothing
 * outside developer builds.
 */
#include "reporting/devtools/SRDebuggerOptions.h"

#include <algorithm>
#include <stdexcept>

#include "frame/BuildFlavour.h"
#include "frame/GameHost.h"
#include "frame/ManagerDebug.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "reporting/devtools/DebugTopUps.h"

SRDebuggerOptions& SRDebuggerOptions::Instance()
{
    static SRDebuggerOptions page;
    return page;
}

int SRDebuggerOptions::AddPropertyChanged(PropertyChangedHandler handler)
{
    const int key = nextKey.fetch_add(1);
    std::shared_ptr<const Handlers> current = handlers.load();
    for (;;) {
        auto updated = std::make_shared<Handlers>(*current);
        // The handler is copied, not moved, because a failed exchange repeats the loop and needs
        // it again.
        updated->push_back({key, handler});
        // On failure current is reloaded with the latest list, so the next attempt builds on the
        // other thread's change instead of losing it.
        if (handlers.compare_exchange_weak(current, std::shared_ptr<const Handlers>(std::move(updated)))) return key;
    }
}

void SRDebuggerOptions::RemovePropertyChanged(int key)
{
    std::shared_ptr<const Handlers> current = handlers.load();
    for (;;) {
        auto updated = std::make_shared<Handlers>(*current);
        std::erase_if(*updated, [key](const Entry& entry) { return entry.key == key; });
        if (handlers.compare_exchange_weak(current, std::shared_ptr<const Handlers>(std::move(updated)))) return;
    }
}

void SRDebuggerOptions::OnPropertyChanged(const std::string& name)
{
    // Holding the snapshot keeps the entries alive during the loop; a handler removed meanwhile
    // can still receive this one call.
    const std::shared_ptr<const Handlers> current = handlers.load();
    for (const Entry& entry : *current) entry.handler(*this, name);
}

void SRDebuggerOptions::SetCurrentDebugModule(DebugFeatures feature)
{
    _currentDebugModule = feature;
    // Both fields are set before the announcement, because handlers read the page back at once.
    _debugModuleEnabled = ManagerDebug::IsDebugModuleActivedRuntime(feature);
    OnPropertyChanged("DebugModuleEnabled");
}

void SRDebuggerOptions::SetDebugModuleEnabled(bool enabled)
{
    if (!IsDeveloperBuild()) return;
    // Makes no announcement, so a caller that caches the switch has to update its own copy.
    _debugModuleEnabled = enabled;
    if (enabled) {
        ManagerDebug::ActiveDebugModuleRuntime(_currentDebugModule);
    } else {
        ManagerDebug::DisableDebugModuleRuntime(_currentDebugModule);
    }
}

void SRDebuggerOptions::ClearAllModules()
{
    if (!IsDeveloperBuild()) return;
    ManagerDebug::DisableAllDebugModuleRuntime();
    _debugModuleEnabled = false;
    OnPropertyChanged("DebugModuleEnabled");
}

void SRDebuggerOptions::ClearSaveData()
{
    if (!IsDeveloperBuild()) return;
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->DeleteAllFiles();
    ZAV_ObscuredPrefs::RemoveLegacy4SaveGame();
    if (Prefs* prefs = GameHost::prefs()) prefs->DeleteAll();
    // Comes last, so the reload starts after the files and preferences have been deleted.
    ReloadGame();
}

void SRDebuggerOptions::ReloadGame()
{
    if (!IsDeveloperBuild()) return;
    GameHost::engine().scenes().LoadScene("ReloadScene");
}

void SRDebuggerOptions::ConsumerIAP()
{
    if (!IsDeveloperBuild()) return;
    GameHost::engine().scenes().LoadScene("MainConsumer");
}

void SRDebuggerOptions::AddFullKM()
{
    // Far above the limit, so any non-negative total ends at the 999,999 cap.
    if (IsDeveloperBuild()) DebugTopUps::AddMeters(99999000.0);
}

void SRDebuggerOptions::AddFullCoins()
{
    // Adds a step instead of filling up: from 0, ten presses give 999,990 and the eleventh reaches
    // the cap.
    if (IsDeveloperBuild()) DebugTopUps::AddSoftCurrency(99999);
}

void SRDebuggerOptions::Destroy(const void*)
{
    throw std::logic_error("SRDebuggerOptions.Destroy is not implemented");
}
