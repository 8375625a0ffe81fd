#include "content/PersistentManagers.h"

#include "content/AudioSetup.h"
#include "content/CarCatalogue.h"
#include "customization/apply/ManagerCustomization.h"
#include "frame/CrashlyticsInit.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/InitializationController.h"
#include "frame/InternetTimeUtility.h"
#include "frame/LocalizationManagerImpl.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "frame/Persistent.h"
#include "frame/TimeManagerImpl.h"
#include "frame/RemoteConfig.h"
#include "frame/ZAVSequenceManagerImpl.h"
#include "monetization/InAppsManager.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "tutorial/ManagerFTUE.h"
#include "world/PerformanceManager.h"

namespace {
template <class T>
ManagerRow Row(std::string objectName)
{
    return {std::move(objectName), [](GameObject& object) { object.AddComponent<T>(); }};
}

// The configuration service starts after the consent, but the saved records, the profile and the car catalogue
// read the configuration before it: until the service starts, the local set is in use, as the editor keeps it.
void AddRemoteConfig(GameObject& object)
{
    RemoteConfig& config = object.AddComponent<RemoteConfig>();
    config.inGameData = config.ReadLocalDefaults();
}

std::vector<Ref<GameObject>> AddRows(GameObject& root, const std::vector<ManagerRow>& rows)
{
    std::vector<Ref<GameObject>> objects;
    for (const ManagerRow& row : rows) {
        GameObject& object = root.engine().CreateGameObject(row.objectName, root.transform());
        row.addTo(object);
        objects.emplace_back(object);
    }
    return objects;
}
}  // namespace

// ManagerScenes loads the loading scene, so it starts before anything that shows a page; the saved records are
// read before any of their owners starts (the game clock owns the application record); the garage scene shows
// the player's cars in their saved looks, so the profile, the car catalogue and the customization manager are up
// before the consent. The audio manager needs nothing and is ready at once.
const std::vector<ManagerRow>& PreCoppaServiceRows()
{
    static const std::vector<ManagerRow> rows{
        Row<ManagerDebug>("ManagerDebug"),
        Row<ManagerScenes>("ManagerScenes"),
        Row<ManagerSaveGame>("ManagerSaveGame"),
        {"TimeManager",
         [](GameObject& object) {
             object.AddComponent<InternetTimeUtility>();
             object.AddComponent<TimeManagerImpl>();
         }},
        Row<ManagerPlayerData>("ManagerPlayerData"),
        {"ManagerCarInfo", AddManagerCarInfo},
        Row<Customization::ManagerCustomization>("ManagerCustomization"),
        Row<ZAVSequenceManagerImpl>("ZAVSequenceManager"),
        Row<LocalizationManagerImpl>("LocalizationManager"),
        Row<ManagerFTUE>("ManagerFTUE"),
        {"ManagerAudio", AddManagerAudio},
    };
    return rows;
}

// The crash-report facade and the crash reporter start first: later services report their states to them.
// The fetcher reads the local configuration set and the crash reporter's result, so both come before it.
const std::vector<ManagerRow>& PostCoppaServiceRows()
{
    static const std::vector<ManagerRow> rows{
        Row<ManagerErrors>("ManagerErrors"),
        Row<CrashlyticsInit>("CrashlyticsInit"),
        {"RemoteConfig", AddRemoteConfig},
        Row<FirebaseRemoteConfig>("FirebaseRemoteConfig"),
        Row<InAppsManager>("InAppsManager"),
    };
    return rows;
}

const std::vector<ManagerRow>& OtherManagerRows()
{
    static const std::vector<ManagerRow> rows{
        Row<PerformanceManager>("PerformanceManager"),
        {"ZAVAudioProxy", AddAudioProxy},
    };
    return rows;
}

void BuildPersistentManagers(GameObject& root)
{
    root.AddComponent<Persistent>();
    auto& controller = root.AddComponent<InitializationController>();
    controller.preCoppaServices = AddRows(root, PreCoppaServiceRows());
    controller.postCoppaServices = AddRows(root, PostCoppaServiceRows());
    AddRows(root, OtherManagerRows());
}

void RegisterPersistentManagers(Engine& engine)
{
    engine.RegisterTemplate(kPersistentManagersTemplate, BuildPersistentManagers);
    // The developer overlay itself comes with the debug tools; until then the watermark is a named object.
    engine.RegisterTemplate(RemoteConfig::kDeveloperWatermark, [](GameObject&) {});
}
